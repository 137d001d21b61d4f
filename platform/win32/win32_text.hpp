#pragma once

#include <string>
#include <string_view>

#include "platform/unicode.hpp"

// The edge of the program's text: UTF-8 inside, UTF-16 in every call of the system.
namespace launchor::win32 {

inline std::wstring Wide(std::string_view text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return std::wstring(wide.begin(), wide.end());
}

inline std::string Utf8(std::wstring_view text) {
  return Utf8FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

inline std::string Utf8(const wchar_t* text) {
  return text == nullptr ? std::string() : Utf8(std::wstring_view(text));
}

// The first units of a UTF-16 text, one less where the last would split a surrogate pair.
inline std::wstring FirstUnits(std::wstring_view text, std::size_t units) {
  if (text.size() <= units) return std::wstring(text);
  if (units > 0 && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF &&
      text[units] >= 0xDC00 && text[units] <= 0xDFFF) {
    --units;
  }
  return std::wstring(text.substr(0, units));
}

// The system's ANSI code page, in which the files of older copies are written.
class AnsiCodePage final : public ICodePage {
 public:
  std::string FromCodePage(std::string_view bytes) override;
  std::optional<std::string> ToCodePage(std::string_view text) override;
};

}  // namespace launchor::win32
