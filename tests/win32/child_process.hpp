#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace launchor::testing {

// A program started from outside and owned: however the caller leaves (a failed assertion
// included), a program still running is ended and its handles are closed, so that none outlives
// the caller holding its files.
class ChildProcess {
 public:
  // How long ending a program waits for it to be gone.
  static constexpr DWORD kEndDeadline = 60000;

  ChildProcess() = default;
  ~ChildProcess() { End(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts a program with an exact command line (UTF-8) in a folder (empty: this process's
  // folder). With an output handle, which must be inheritable, the program writes its standard
  // output there, and its standard error there too or to the error handle given, and gets no
  // console window; without one it has no standard handles, as a program started from a
  // shortcut. A program started before is ended first. False when nothing started; GetLastError
  // tells why. A suspended program runs none of its code until resumed.
  bool Start(std::string commandLine, const std::string& folder, HANDLE output = nullptr,
             bool suspended = false, HANDLE error = nullptr);
  // Lets a program started suspended run; false when it could not.
  bool Resume() const {
    return Started() && ::ResumeThread(m_info.hThread) != static_cast<DWORD>(-1);
  }

  bool Started() const { return m_info.hProcess != nullptr; }
  DWORD Id() const { return m_info.dwProcessId; }
  HANDLE Handle() const { return m_info.hProcess; }
  // The exit code, or nothing when the program still runs at the deadline or never started.
  std::optional<DWORD> WaitForExit(DWORD deadlineMs) const;
  // Terminates the program when it still runs, waits until it is gone, closes its handles.
  void End();

 private:
  PROCESS_INFORMATION m_info{};
};

}  // namespace launchor::testing
