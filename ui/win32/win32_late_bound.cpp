#include "ui/win32/win32_late_bound.hpp"

#include <string>

#include "platform/exceptions.hpp"
#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

HMODULE LoadFromSystemDirectory(const std::wstring& name, bool bySearchFlag) {
  if (bySearchFlag) return ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  wchar_t directory[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return ::LoadLibraryW((std::wstring(directory, length) + L"\\" + name).c_str());
}

bool SystemHasSearchFlags() {
  // The loader update that brought the flags brought AddDllDirectory with them.
  static const bool has =
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
  return has;
}

FARPROC LateBoundAddress(const SystemLibrary& library, const char* function) {
  const std::wstring name = Wide(library.name);
  HMODULE module = ::GetModuleHandleW(name.c_str());
  if (module == nullptr) {
    // The manifest's activation context resolves a side-by-side library's bare name to its
    // store before any folder is searched; a path would bypass it.
    module = library.sideBySide ? ::LoadLibraryW(name.c_str())
                                : LoadFromSystemDirectory(name, SystemHasSearchFlags());
  }
  FARPROC address = module != nullptr ? ::GetProcAddress(module, function) : nullptr;
  if (address == nullptr) {
    throw Exception(std::string(function) + " is missing from " + library.name);
  }
  return address;
}

}  // namespace launchor::win32
