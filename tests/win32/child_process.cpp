#include "win32/child_process.hpp"

#include "win32/wide_text.hpp"

namespace launchor::testing {

bool ChildProcess::Start(std::string commandLine, const std::string& folder, HANDLE output,
                         bool suspended, HANDLE error) {
  End();
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // Without an output handle the program gets no standard handles at all, as one started from a
  // shortcut or Explorer: Wine would otherwise give it this process's.
  startup.dwFlags = STARTF_USESTDHANDLES;
  DWORD flags = 0;
  if (output != nullptr) {
    startup.hStdOutput = output;
    startup.hStdError = error != nullptr ? error : output;
    flags = CREATE_NO_WINDOW;
  }
  if (suspended) flags |= CREATE_SUSPENDED;
  PROCESS_INFORMATION info{};
  std::wstring line = Wide(commandLine);
  const std::wstring directory = Wide(folder);
  // Wine, loaded with other tests' processes, now and then fails a start with its internal error
  // before the program ran at all: such a start is made again, a few times.
  bool started = false;
  for (int attempt = 0; !started && attempt < 3; ++attempt) {
    started =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != nullptr, flags, nullptr,
                         directory.empty() ? nullptr : directory.c_str(), &startup, &info) != FALSE;
    if (!started && ::GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  if (!started) return false;
  m_info = info;
  return true;
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD deadlineMs) const {
  if (!Started() || ::WaitForSingleObject(m_info.hProcess, deadlineMs) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(m_info.hProcess, &code);
  return code;
}

void ChildProcess::End() {
  if (!Started()) return;
  if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(m_info.hProcess, 99);
    ::WaitForSingleObject(m_info.hProcess, kEndDeadline);
  }
  ::CloseHandle(m_info.hProcess);
  ::CloseHandle(m_info.hThread);
  m_info = {};
}

}  // namespace launchor::testing
