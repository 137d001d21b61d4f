#include <windows.h>

#include "platform/win32/win32_platform.hpp"
#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

std::optional<std::string> Environment::Variable(const std::string& name) {
  const std::wstring wideName = Wide(name);
  std::wstring value(64, L'\0');
  for (;;) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length =
        ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      // An empty value is a value: only a name the environment does not hold is none.
      if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    // A value that did not fit gives the size it needs, its closing NUL counted.
    if (length < value.size()) {
      value.resize(length);
      return Utf8(value);
    }
    value.assign(length, L'\0');
  }
}

void Environment::SetVariable(const std::string& name, const std::string& value) {
  ::SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str());
}

}  // namespace launchor::win32
