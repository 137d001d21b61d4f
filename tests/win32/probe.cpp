// The probe: a small program the tests start through the launcher. It records how it was started
// (command line, working directory) and when it started and ended, appending one record to the
// file named by LAUNCHOR_PROBE_LOG (probe.log beside it when unset). A "sleep=N" word in its
// command line keeps it running for N milliseconds, as a program that works for a while; a
// "hold=PATH" word, last on the line, holds that file open without sharing meanwhile, as another
// program that keeps a file open.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Now() {
  FILETIME time;
  ::GetSystemTimeAsFileTime(&time);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return std::to_string(ticks / 10000);  // milliseconds
}

std::string LogPath() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableA("LAUNCHOR_PROBE_LOG", path, sizeof(path));
  if (length > 0 && length < sizeof(path)) return path;
  ::GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string own(path);
  return own.substr(0, own.find_last_of('\\') + 1) + "probe.log";
}

void Append(const std::string& text) {
  HANDLE file =
      ::CreateFileA(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string commandLine = ::GetCommandLineA();
  char directory[MAX_PATH] = {};
  ::GetCurrentDirectoryA(sizeof(directory), directory);
  const std::string pid = std::to_string(::GetCurrentProcessId());
  Append("start " + pid + " " + Now() + "\ncmdline " + pid + " " + commandLine + "\ncwd " + pid +
         " " + directory + "\n");
  HANDLE held = INVALID_HANDLE_VALUE;
  if (const std::size_t hold = commandLine.find("hold="); hold != std::string::npos) {
    held = ::CreateFileA(commandLine.substr(hold + 5).c_str(), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Append(std::string(held != INVALID_HANDLE_VALUE ? "held " : "hold-failed ") + pid + "\n");
  }
  const std::size_t sleep = commandLine.find("sleep=");
  if (sleep != std::string::npos)
    ::Sleep(std::strtoul(commandLine.c_str() + sleep + 6, nullptr, 10));
  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  Append("end " + pid + " " + Now() + "\n");
  return 0;
}
