#include <windows.h>

#include "platform/win32/win32_platform.hpp"

namespace launchor::win32 {

bool SearchLibrariesInSystemOnly() {
  // Windows 7 without its loader update has no such call: looked up, never imported.
  using SetDefault = BOOL(WINAPI*)(DWORD);
  const auto setDefault = reinterpret_cast<SetDefault>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return true;
  // There the current directory at least leaves the search; the program's own folder cannot.
  ::SetDllDirectoryW(L"");
  return false;
}

}  // namespace launchor::win32
