// The probe: a small program the tests start through the launcher. It records how it was started
// (command line, working directory, its own path) and when it started and ended, appending one
// record to the file named by LAUNCHOR_PROBE_LOG (probe.log beside it when unset). The texts come
// from the system's wide functions and are written in UTF-8, so a name in any script is recorded
// whole. A "sleep=N" word in its command line keeps it running for N milliseconds, as a program
// that works for a while; a "hold=PATH" word, last on the line, holds that file open without
// sharing meanwhile, as another program that keeps a file open.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "win32/probe_log.hpp"
#include "win32/wide_text.hpp"

namespace {

using launchor::testing::OwnPath;
using launchor::testing::Utf8;

void Append(const std::string& text) {
  launchor::testing::AppendRecord(
      launchor::testing::ProbeLogPath(L"LAUNCHOR_PROBE_LOG", L"probe.log"), text);
}

std::string Now() { return launchor::testing::ProbeNow(); }

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::wstring commandLine = ::GetCommandLineW();
  std::wstring directory(32768, L'\0');
  directory.resize(::GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data()));
  const std::string pid = std::to_string(::GetCurrentProcessId());
  Append("start " + pid + " " + Now() + "\ncmdline " + pid + " " + Utf8(commandLine) + "\ncwd " +
         pid + " " + Utf8(directory) + "\nexe " + pid + " " + Utf8(OwnPath()) + "\n");
  HANDLE held = INVALID_HANDLE_VALUE;
  if (const std::size_t hold = commandLine.find(L"hold="); hold != std::wstring::npos) {
    held = ::CreateFileW(commandLine.substr(hold + 5).c_str(), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Append(std::string(held != INVALID_HANDLE_VALUE ? "held " : "hold-failed ") + pid + "\n");
  }
  if (const std::size_t sleep = commandLine.find(L"sleep="); sleep != std::wstring::npos) {
    ::Sleep(std::wcstoul(commandLine.c_str() + sleep + 6, nullptr, 10));
  }
  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  Append("end " + pid + " " + Now() + "\n");
  return 0;
}
