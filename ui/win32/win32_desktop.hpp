#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop.hpp"

namespace launchor::win32 {

// The desktop's windows and monitors through the window manager's own calls. Coordinates are the
// physical pixels a per-monitor aware program sees.
class Desktop final : public IDesktop {
 public:
  Desktop() = default;
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  std::vector<DesktopWindow> VisibleWindows() override;
  bool Describe(NativeHandle window, WindowFacts& facts) override;
  std::string WindowTitle(NativeHandle window) override;
  bool GetPlacement(NativeHandle window, WindowPlacement& placement) override;
  bool SetPlacement(NativeHandle window, const WindowPlacement& placement) override;
  std::vector<MonitorInfo> Monitors() override;
  std::string ProcessExecutable(std::uint32_t processId) override;
  bool ProcessAlive(std::uint32_t processId) override;
  NativeHandle HoldProcessOf(NativeHandle window) override;
  bool ProcessEnded(NativeHandle held) override;
  bool Cloaked(NativeHandle window) override;
  void BringToFront(NativeHandle window) override;
  bool AskToClose(NativeHandle window) override;
  std::vector<FolderWindow> FolderWindows() override;
  bool SamePath(const std::string& a, const std::string& b) override;
  std::uint32_t ProcessIdOf(NativeHandle process) override;
  NativeHandle KeepProcess(NativeHandle process) override;
  void ReleaseProcess(NativeHandle kept) override;
  std::uint32_t OwnProcessId() override;
  std::string ProgramFor(const std::string& target) override;
  bool StartPolling(IDesktopPoll& poll) override;
  void StopPolling() override;

  // Who hears of an error a poll raised: called inside the catch block, as the application's
  // exception handler wants. Nothing of it crosses the system's timer.
  void HandleErrorsWith(std::function<void()> handler) { m_handleError = std::move(handler); }
  // One tick of the timer.
  void PollOnce() noexcept;

 private:
  IDesktopPoll* m_poll = nullptr;
  // The window whose timer polls while windows are awaited, made with the first watch: the
  // ticks come to it through the program's own queue, in whichever loop waits.
  NativeHandle m_window = 0;
  std::function<void()> m_handleError;
  bool m_telling = false;  // an error is being told: its box runs a loop that the timer ticks in
};

}  // namespace launchor::win32
