#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.hpp"
#include "ui/window_system.hpp"

// Recording fakes of the platform interfaces. Every call is appended to one shared log, so a test
// reads which operations ran, with which arguments, in which order.
namespace launchor {

// A box's buttons, icon and default button as the call logs write them: "YesNo Question 1".
inline std::string BoxStyleText(const BoxStyle& style) {
  static const char* const buttons[] = {"Ok", "YesNo", "YesNoCancel", "RetryCancel",
                                        "AbortRetryIgnore"};
  static const char* const icons[] = {"NoIcon", "Stop", "Question", "Exclamation", "Information"};
  return std::string(buttons[static_cast<int>(style.buttons)]) + " " +
         icons[static_cast<int>(style.icon)] + " " + std::to_string(style.defaultButton);
}

// So that a failed comparison of box styles says which.
inline void PrintTo(const BoxStyle& style, std::ostream* out) { *out << BoxStyleText(style); }

}  // namespace launchor

namespace launchor::fakes {

using CallLog = std::vector<std::string>;

// The files the shell was asked to open with OpenTarget, in order.
inline std::vector<std::string> Started(const CallLog& log) {
  constexpr std::string_view kOpened = "OpenTarget file=[";
  std::vector<std::string> started;
  for (const std::string& call : log) {
    if (call.starts_with(kOpened)) {
      started.push_back(call.substr(kOpened.size(), call.find(']') - kOpened.size()));
    }
  }
  return started;
}

class FakeClock final : public IClock {
 public:
  std::uint32_t now = 0;
  LocalTime localTime{2026, 12, 18, 9, 5, 7};
  std::uint32_t GetTickCount() override { return now; }
  LocalTime Now() override { return localTime; }
};

// Events are callbacks queued by a test; ProcessMessages runs those that are due. Waiting never
// blocks: it moves the fake clock on to the next queued event or to the deadline.
class FakePump final : public IEventPump {
 public:
  explicit FakePump(FakeClock& clock) : m_clock(clock) {}

  // Runs handler once the clock reaches at (milliseconds).
  void Post(std::uint32_t at, std::function<void()> handler) {
    m_events.push_back({at, std::move(handler)});
  }
  // A process handle ends once the clock reaches at.
  void EndProcessAt(NativeHandle process, std::uint32_t at) { m_processEnds[process] = at; }

  int processMessagesCalls = 0;
  int waits = 0;

  void ProcessMessages() override {
    ++processMessagesCalls;
    std::deque<Event> due;
    for (auto it = m_events.begin(); it != m_events.end();) {
      if (Reached(it->at)) {
        due.push_back(std::move(*it));
        it = m_events.erase(it);
      } else {
        ++it;
      }
    }
    for (Event& event : due) event.handler();
  }

  WakeReason WaitForEvents(std::uint32_t milliseconds, NativeHandle handle) override {
    ++waits;
    if (waits > 100000) throw std::runtime_error("the fake pump was waited on without end");
    const std::uint32_t start = m_clock.now;
    std::uint64_t wake =
        milliseconds == kInfinite ? UINT64_MAX : std::uint64_t{start} + milliseconds;
    WakeReason reason = WakeReason::Timeout;
    for (const Event& event : m_events) {
      const std::uint64_t at = Ahead(event.at);
      if (at <= wake) {
        wake = at;
        reason = WakeReason::Events;
      }
    }
    if (handle != 0) {
      const auto end = m_processEnds.find(handle);
      if (end != m_processEnds.end() && Ahead(end->second) <= wake) {
        wake = Ahead(end->second);
        reason = WakeReason::Signaled;
      }
    }
    if (wake == UINT64_MAX) throw std::runtime_error("the fake pump would wait for ever");
    m_clock.now = static_cast<std::uint32_t>(wake);
    return reason;
  }

 private:
  struct Event {
    std::uint32_t at;
    std::function<void()> handler;
  };
  // Times are ticks that may wrap: an event is due when it lies at most 2^31 behind the clock.
  bool Reached(std::uint32_t at) const { return static_cast<std::int32_t>(m_clock.now - at) >= 0; }
  std::uint64_t Ahead(std::uint32_t at) const {
    return std::uint64_t{m_clock.now} +
           (Reached(at) ? 0 : static_cast<std::uint32_t>(at - m_clock.now));
  }

  FakeClock& m_clock;
  std::vector<Event> m_events;
  std::map<NativeHandle, std::uint32_t> m_processEnds;
};

class FakeShell final : public IShell {
 public:
  explicit FakeShell(CallLog& log) : m_log(log) {}

  std::intptr_t executeResult = 42;  // OpenTarget's result: above 32 means started
  bool executeExStarted = true;
  NativeHandle nextProcess = 0x700;  // each started process gets the next handle
  std::function<void()> onStart;     // runs inside a start, for nested launches
  // Files the shell cannot start, whatever the results above say.
  std::set<std::string> cannotStart;

  std::intptr_t OpenTarget(const std::string& file, const std::string& parameters,
                           const std::string& directory, int showCommand) override {
    m_log.push_back("OpenTarget file=[" + file + "] params=[" + parameters + "] dir=[" + directory +
                    "] show=" + std::to_string(showCommand));
    if (onStart) onStart();
    return cannotStart.count(file) != 0 ? 2 : executeResult;
  }
  ShellStart StartTarget(NativeHandle owner, const std::string& file, const std::string& parameters,
                         const std::string& directory, int showCommand) override {
    m_log.push_back("StartTarget owner=" + std::to_string(owner) + " file=[" + file + "] params=[" +
                    parameters + "] dir=[" + directory + "] show=" + std::to_string(showCommand));
    if (onStart) onStart();
    if (cannotStart.count(file) != 0) return {};
    return {executeExStarted, executeExStarted ? nextProcess++ : 0};
  }
  ShellStart StartTargetAs(NativeHandle owner, const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& directory,
                           int showCommand, const PixelRect* window) override {
    std::string where;
    if (window != nullptr) {
      where = " window=[" + std::to_string(window->left) + "," + std::to_string(window->top) + "," +
              std::to_string(window->right) + "," + std::to_string(window->bottom) + "]";
    }
    m_log.push_back("StartTargetAs owner=" + std::to_string(owner) + " verb=[" + verb + "] file=[" +
                    file + "] params=[" + parameters + "] dir=[" + directory +
                    "] show=" + std::to_string(showCommand) + where);
    if (onStart) onStart();
    if (cannotStart.count(file) != 0) return {};
    return {executeExStarted, executeExStarted ? nextProcess++ : 0};
  }
  void CloseHandle(NativeHandle handle) override {
    m_log.push_back("CloseHandle " + std::to_string(handle));
  }
  void ShellOpen(NativeHandle owner, const std::string& file, int showCommand) override {
    m_log.push_back("ShellOpen owner=" + std::to_string(owner) + " file=[" + file +
                    "] show=" + std::to_string(showCommand));
  }
  std::string programsFolder;
  std::string ProgramsFolder() override { return programsFolder; }
  std::string desktopFolder = "C:\\Users\\Ann\\Desktop";
  std::string DesktopFolder() override { return desktopFolder; }
  bool shortcutSaved = true;  // CreateShortcut's result
  bool CreateShortcut(const std::string& path, const std::string& target,
                      const std::string& arguments, const std::string& workingDirectory,
                      const std::string& iconPath, int iconIndex) override {
    m_log.push_back("CreateShortcut [" + path + "] target=[" + target + "] args=[" + arguments +
                    "] dir=[" + workingDirectory + "] icon=[" + iconPath + "]," +
                    std::to_string(iconIndex));
    return shortcutSaved;
  }
  // Pictures: each file that is there has its own; a type's is its extension's (a name without
  // one, 1000), a stock picture 2000 and its number. Asked on the looking-up thread: nothing is
  // logged.
  std::map<std::string, int> fileImages;
  std::map<std::string, int> typeImages = {{".exe", 1001}, {".txt", 1002}, {".lnk", 1003}};
  int FileImage(const std::string& path) override {
    const auto found = fileImages.find(path);
    return found == fileImages.end() ? -1 : found->second;
  }
  int TypeImage(const std::string& name) override {
    const std::size_t dot = name.rfind('.');
    const auto found = typeImages.find(dot == std::string::npos ? "" : name.substr(dot));
    return found == typeImages.end() ? 1000 : found->second;
  }
  int StockImageIndex(StockImage image) override { return 2000 + static_cast<int>(image); }

 private:
  CallLog& m_log;
};

class FakeDosDevices final : public IDosDevices {
 public:
  explicit FakeDosDevices(CallLog& log) : m_log(log) {}

  bool defineResult = true;

  bool DefineDrive(const std::string& deviceName, const std::string& targetPath) override {
    m_log.push_back("DefineDrive [" + deviceName + "] [" + targetPath + "]");
    return defineResult;
  }

 private:
  CallLog& m_log;
};

struct FakeWindow {
  bool enabled = true;
  bool visible = false;
  bool topMost = false;
};

class FakeWindowSystem final : public IWindowSystem {
 public:
  explicit FakeWindowSystem(CallLog& log) : m_log(log) {}

  std::map<NativeHandle, FakeWindow> windows;
  NativeHandle focus = 0;
  Cursor cursor = Cursor::HourGlass;
  int quitRequests = 0;
  // The button a box answers with, and what runs while it is open (a nested box, a check).
  BoxAnswer answer = BoxAnswer::Ok;
  std::function<void()> whileBoxOpen;
  bool throwInBox = false;

  struct Box {
    NativeHandle owner;
    std::string text;
    std::string caption;
    BoxStyle style;
    std::vector<PixelRect> keepClear;
  };
  std::vector<Box> boxes;

  BoxAnswer ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                           const BoxStyle& style,
                           const std::vector<PixelRect>& keepClear) override {
    m_log.push_back("ShowMessageBox [" + text + "] [" + caption + "] " + BoxStyleText(style));
    boxes.push_back({owner, text, caption, style, keepClear});
    if (throwInBox) throw std::runtime_error("the box could not be shown");
    if (whileBoxOpen) {
      auto inner = std::move(whileBoxOpen);
      whileBoxOpen = nullptr;
      inner();
    }
    return answer;
  }
  bool IsWindowEnabled(NativeHandle window) override { return windows[window].enabled; }
  void EnableWindow(NativeHandle window, bool enable) override {
    m_log.push_back("EnableWindow " + std::to_string(window) + (enable ? " true" : " false"));
    windows[window].enabled = enable;
  }
  bool IsWindowVisible(NativeHandle window) override { return windows[window].visible; }
  void SetZOrder(NativeHandle window, ZOrder place) override {
    static constexpr const char* kPlaces[] = {"Top", "TopMost", "NoTopMost"};
    m_log.push_back("SetZOrder " + std::to_string(window) + " " + kPlaces[static_cast<int>(place)]);
    if (place == ZOrder::TopMost) windows[window].topMost = true;
    if (place == ZOrder::NoTopMost) windows[window].topMost = false;
  }
  void SetFocus(NativeHandle window) override {
    m_log.push_back("SetFocus " + std::to_string(window));
    focus = window;
  }
  NativeHandle GetFocus() override { return focus; }
  void SetCursor(Cursor value) override { cursor = value; }
  void PostQuit() override { ++quitRequests; }

 private:
  CallLog& m_log;
};

}  // namespace launchor::fakes
