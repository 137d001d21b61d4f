#include "ui/win32/win32_late_bound.hpp"

#include <string>

#include "platform/exceptions.hpp"
#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

FARPROC LateBoundAddress(const char* library, const char* function) {
  const std::wstring name = Wide(library);
  HMODULE module = ::GetModuleHandleW(name.c_str());
  if (module == nullptr) module = ::LoadLibraryW(name.c_str());
  FARPROC address = module != nullptr ? ::GetProcAddress(module, function) : nullptr;
  if (address == nullptr) {
    throw Exception(std::string(function) + " is missing from " + library);
  }
  return address;
}

}  // namespace launchor::win32
