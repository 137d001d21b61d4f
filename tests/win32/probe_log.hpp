#pragma once

#include <windows.h>

#include <string>

// What the probe programs share: the time they record, their own path, and appending a record
// to a log file that several of them write at once.
namespace launchor::testing {

// Milliseconds of the system time: comparable between processes.
inline std::string ProbeNow() {
  FILETIME time;
  ::GetSystemTimeAsFileTime(&time);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return std::to_string(ticks / 10000);
}

inline std::wstring OwnPath() {
  std::wstring path(32768, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

// The file the environment variable names; else the file of that name beside the program.
inline std::wstring ProbeLogPath(const wchar_t* variable, const wchar_t* name) {
  std::wstring path(32768, L'\0');
  const DWORD length =
      ::GetEnvironmentVariableW(variable, path.data(), static_cast<DWORD>(path.size()));
  if (length > 0 && length < path.size()) return path.substr(0, length);
  const std::wstring own = OwnPath();
  return own.substr(0, own.find_last_of(L'\\') + 1) + name;
}

// One write per record, appended: the records of probes running at once do not mix.
// Wine finds a file's end and writes there in two steps: probes that append at the same moment
// take turns, under one lock of every process, or one's record overwrites another's.
inline void AppendRecord(const std::wstring& log, const std::string& text) {
  HANDLE turn = ::CreateMutexW(nullptr, FALSE, L"Local\\LaunchorProbeLogTurn");
  if (turn != nullptr) ::WaitForSingleObject(turn, 30000);
  HANDLE file = ::CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
  }
  if (turn != nullptr) {
    ::ReleaseMutex(turn);
    ::CloseHandle(turn);
  }
}

}  // namespace launchor::testing
