#include "ui/win32/win32_late_bound.hpp"

#include <string>

#include "platform/exceptions.hpp"

namespace launchor::win32 {

FARPROC LateBoundAddress(const char* library, const char* function) {
  HMODULE module = ::GetModuleHandleA(library);
  if (module == nullptr) module = ::LoadLibraryA(library);
  FARPROC address = module != nullptr ? ::GetProcAddress(module, function) : nullptr;
  if (address == nullptr) {
    throw Exception(std::string(function) + " is missing from " + library);
  }
  return address;
}

}  // namespace launchor::win32
