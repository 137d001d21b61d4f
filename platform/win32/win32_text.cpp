#include "platform/win32/win32_text.hpp"

namespace launchor::win32 {

std::wstring Wide(std::string_view text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return std::wstring(wide.begin(), wide.end());
}

std::string Utf8(std::wstring_view text) {
  return Utf8FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::string Utf8(const wchar_t* text) {
  return text == nullptr ? std::string() : Utf8(std::wstring_view(text));
}

std::wstring FirstUnits(std::wstring_view text, std::size_t units) {
  if (text.size() <= units) return std::wstring(text);
  if (units > 0 && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF &&
      text[units] >= 0xDC00 && text[units] <= 0xDFFF) {
    --units;
  }
  return std::wstring(text.substr(0, units));
}

}  // namespace launchor::win32
