#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fakes/fake_platform.hpp"
#include "platform/desktop.hpp"
#include "platform/text.hpp"

namespace launchor::fakes {

// A desktop a test lays out: its monitors, the windows showing (front first) with their
// programs, and the processes the shell started. Placing a window moves it here and is recorded.
// Over a pump its poll is driven as the real desktop's is, by a timer event of the pump every
// kPollMilliseconds while polling; without one a test calls poll itself.
class FakeDesktop final : public IDesktop {
 public:
  FakeDesktop() = default;
  FakeDesktop(FakePump& pump, FakeClock& clock) : m_pump(&pump), m_clock(&clock) {}
  FakeDesktop(const FakeDesktop&) = delete;
  FakeDesktop& operator=(const FakeDesktop&) = delete;

  struct Window {
    DesktopWindow shown;
    WindowFacts facts;
    std::string title;
  };
  std::vector<MonitorInfo> monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true}};
  std::vector<Window> windows;
  std::map<std::uint32_t, std::string> programs;    // by process
  std::map<NativeHandle, std::uint32_t> processes;  // by process handle
  std::map<std::string, std::string> programFor;    // by target
  std::uint32_t ownProcess = 1;
  std::vector<std::uint32_t> endedProcesses;
  std::vector<NativeHandle> cloaked;
  // The shell's desktop and taskbar: Describe tells nothing of them.
  std::vector<NativeHandle> shellWindows;
  // Windows brought to the front, in order.
  std::vector<NativeHandle> broughtToFront;
  // Close requests: every window asked, in order. A window asked closes closesAfter milliseconds
  // later (at once when 0, or without a pump), unless it refuses; a process whose last window
  // closed ends then. A request to an elevated process's window is refused while this program
  // is not elevated, as the system refuses it.
  std::vector<NativeHandle> closeAsked;
  std::vector<NativeHandle> refusesClose;
  // Windows whose program asks a question when asked to close, as one with unsaved work asks
  // whether to save: the question (QuestionOf) shows at the front, owned by the window, which it
  // disables, until Answer.
  std::vector<NativeHandle> asksOnClose;
  // Processes that go on a while once their last window has closed, until EndProcess.
  std::vector<std::uint32_t> lingering;
  std::uint32_t closesAfter = 0;
  std::vector<std::uint32_t> elevatedProcesses;
  bool ownElevated = false;
  std::vector<FolderWindow> folderWindows;
  // Every SetPlacement: the window and where it was put.
  std::vector<std::pair<NativeHandle, WindowPlacement>> placed;
  // Runs after each placement, as a program that moves its window again would.
  std::function<void(NativeHandle)> onPlaced;
  // One tick of the poll, while polling.
  std::function<void()> poll;
  int pollStarts = 0;
  // The desktop cannot be polled: StartPolling refuses.
  bool refusesPolling = false;
  // The process handles kept now: each copy and the handle it copies.
  std::vector<std::pair<NativeHandle, NativeHandle>> kept;
  NativeHandle lastKept = 0x70000;
  // The processes held by HoldProcessOf now: each handle, its process, and whether that process
  // has ended, whatever process took its number since.
  struct HeldProcess {
    std::uint32_t processId = 0;
    bool ended = false;
  };
  std::map<NativeHandle, HeldProcess> held;

  static NativeHandle QuestionOf(NativeHandle window) { return window + 0x100000; }
  // The question of the window is answered: it goes, the window takes input again, and closes
  // when the answer lets it.
  void Answer(NativeHandle window, bool closes) {
    Close(QuestionOf(window));
    if (Window* asked = Find(window)) asked->facts.enabled = true;
    if (closes) Close(window);
  }
  // The process ended, and its number now names another process, which runs.
  void NumberTakenAgain(std::uint32_t processId, std::string program) {
    std::erase(endedProcesses, processId);
    programs[processId] = std::move(program);
  }

  // A window of a process showing from now on, at the front.
  void Show(NativeHandle window, std::uint32_t processId, WindowPlacement placement,
            std::string title = "") {
    windows.insert(windows.begin(), {{window, processId}, {placement}, std::move(title)});
  }
  Window* Find(NativeHandle window) {
    const auto found = std::ranges::find_if(
        windows, [window](const Window& shown) { return shown.shown.window == window; });
    return found == windows.end() ? nullptr : &*found;
  }

  std::vector<DesktopWindow> VisibleWindows() override {
    std::vector<DesktopWindow> shown;
    for (const Window& window : windows) shown.push_back(window.shown);
    return shown;
  }
  bool Describe(NativeHandle window, WindowFacts& facts) override {
    const Window* found = Find(window);
    if (found == nullptr || std::ranges::find(shellWindows, window) != shellWindows.end()) {
      return false;
    }
    facts = found->facts;
    facts.owned = facts.owned || facts.owner != 0;
    // Where the window shows, unless a test says: its place, or a maximized one's work area.
    if (facts.bounds == PixelRect{}) {
      if (facts.placement.show == WindowShow::Normal) facts.bounds = facts.placement.normal;
      if (facts.placement.show == WindowShow::Maximized) facts.bounds = monitors[0].workArea;
    }
    return true;
  }
  std::string WindowTitle(NativeHandle window) override {
    const Window* found = Find(window);
    return found != nullptr ? found->title : std::string();
  }
  bool GetPlacement(NativeHandle window, WindowPlacement& placement) override {
    const Window* found = Find(window);
    if (found == nullptr) return false;
    placement = found->facts.placement;
    return true;
  }
  bool SetPlacement(NativeHandle window, const WindowPlacement& placement) override {
    placed.emplace_back(window, placement);
    Window* found = Find(window);
    if (found == nullptr) return false;
    found->facts.placement = placement;
    if (onPlaced) onPlaced(window);
    return true;
  }
  std::vector<MonitorInfo> Monitors() override { return monitors; }
  std::string ProcessExecutable(std::uint32_t processId) override {
    const auto found = programs.find(processId);
    return found != programs.end() ? found->second : std::string();
  }
  std::uint32_t ProcessIdOf(NativeHandle process) override {
    const auto found = processes.find(process);
    return found != processes.end() ? found->second : 0;
  }
  NativeHandle KeepProcess(NativeHandle process) override {
    const NativeHandle copy = ++lastKept;
    kept.emplace_back(copy, process);
    return copy;
  }
  void ReleaseProcess(NativeHandle copy) override {
    const auto found = std::ranges::find(kept, copy, &std::pair<NativeHandle, NativeHandle>::first);
    if (found != kept.end()) kept.erase(found);
    held.erase(copy);
  }
  std::uint32_t OwnProcessId() override { return ownProcess; }
  bool ProcessAlive(std::uint32_t processId) override {
    return std::ranges::find(endedProcesses, processId) == endedProcesses.end();
  }
  NativeHandle HoldProcessOf(NativeHandle window) override {
    const Window* found = Find(window);
    if (found == nullptr) return 0;
    const NativeHandle handle = ++lastKept;
    held[handle] = {found->shown.processId, false};
    return handle;
  }
  bool ProcessEnded(NativeHandle handle) override {
    const auto found = held.find(handle);
    return found == held.end() || found->second.ended;
  }
  bool Cloaked(NativeHandle window) override {
    return std::ranges::find(cloaked, window) != cloaked.end();
  }
  void BringToFront(NativeHandle window) override {
    broughtToFront.push_back(window);
    Window* found = Find(window);
    if (found != nullptr && found->facts.placement.show == WindowShow::Minimized) {
      found->facts.placement.show = WindowShow::Normal;
    }
    if (found != nullptr) {
      const Window moved = *found;
      std::erase_if(windows,
                    [window](const Window& shown) { return shown.shown.window == window; });
      windows.insert(windows.begin(), moved);
    }
  }
  bool AskToClose(NativeHandle window) override {
    const Window* found = Find(window);
    if (found == nullptr) return false;
    if (!ownElevated &&
        std::ranges::find(elevatedProcesses, found->shown.processId) != elevatedProcesses.end()) {
      return false;
    }
    closeAsked.push_back(window);
    if (std::ranges::find(refusesClose, window) != refusesClose.end()) return true;
    if (std::ranges::find(asksOnClose, window) != asksOnClose.end()) {
      const std::uint32_t process = found->shown.processId;
      const PixelRect middle{760, 440, 1160, 600};
      Find(window)->facts.enabled = false;
      Show(QuestionOf(window), process, {middle}, "Save changes?");
      windows.front().facts.owner = window;
      return true;
    }
    if (closesAfter == 0 || m_pump == nullptr) {
      Close(window);
    } else {
      m_pump->Post(m_clock->now + closesAfter, [this, window] { Close(window); });
    }
    return true;
  }
  // The window goes; its process ends with its last window.
  void Close(NativeHandle window) {
    const Window* found = Find(window);
    if (found == nullptr) return;
    const std::uint32_t process = found->shown.processId;
    std::erase_if(windows, [window](const Window& shown) { return shown.shown.window == window; });
    if (std::ranges::none_of(
            windows, [process](const Window& shown) { return shown.shown.processId == process; }) &&
        std::ranges::find(lingering, process) == lingering.end()) {
      EndProcess(process);
    }
  }
  void EndProcess(std::uint32_t process) {
    endedProcesses.push_back(process);
    for (auto& [handle, holding] : held) {
      if (holding.processId == process) holding.ended = true;
    }
  }
  std::vector<FolderWindow> FolderWindows() override { return folderWindows; }
  bool SamePath(const std::string& a, const std::string& b) override { return SameText(a, b); }
  std::string ProgramFor(const std::string& target) override {
    const auto found = programFor.find(target);
    return found != programFor.end() ? found->second : std::string();
  }
  bool StartPolling(IDesktopPoll& target) override {
    if (refusesPolling) return false;
    ++pollStarts;
    poll = [&target] { target.Poll(); };
    if (m_pump != nullptr) Tick(++m_timer);
    return true;
  }
  void StopPolling() override {
    poll = nullptr;
    ++m_timer;
  }

 private:
  // The timer's next tick; a timer stopped or started anew meanwhile lets it pass.
  void Tick(int timer) {
    m_pump->Post(m_clock->now + kPollMilliseconds, [this, timer] {
      if (timer != m_timer || !poll) return;
      poll();
      if (timer == m_timer && poll) Tick(timer);
    });
  }

  FakePump* m_pump = nullptr;
  FakeClock* m_clock = nullptr;
  int m_timer = 0;
};

}  // namespace launchor::fakes
