#pragma once

#include <string>
#include <string_view>

#include "platform/unicode.hpp"

// The edge of the program's text: UTF-8 inside, UTF-16 in every call of the system.
namespace launchor::win32 {

// Out of line: nearly every call of the system converts a text, and an inline body would be
// copied into each caller.
std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);
std::string Utf8(const wchar_t* text);

// The first units of a UTF-16 text, one less where the last would split a surrogate pair.
std::wstring FirstUnits(std::wstring_view text, std::size_t units);

// The system's ANSI code page, in which the files of older copies are written.
class AnsiCodePage final : public ICodePage {
 public:
  std::string FromCodePage(std::string_view bytes) override;
  std::optional<std::string> ToCodePage(std::string_view text) override;
};

}  // namespace launchor::win32
