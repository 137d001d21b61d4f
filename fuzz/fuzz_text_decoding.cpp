// File text and UTF-16: any bytes read as text in either code page, valid UTF-8 unless a UTF-16
// file held an unpaired surrogate; that text saves in every encoding and reads back the same, and
// saved in the form it was read in, reads in that form again; any UTF-16, lone surrogates and all,
// comes back from UTF-8; no cut splits a character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "check.hpp"
#include "fakes/fake_code_page.hpp"
#include "platform/unicode.hpp"

using namespace launchor;
using launchor::fuzz::Check;

namespace {

bool HasUnpairedSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (text[i] >= 0xD800 && text[i] <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t count = size == 0 ? 0 : data[0] % 32;

  fakes::Windows1252 western;
  fakes::Windows1251 cyrillic;
  ICodePage* const codePages[] = {&western, &cyrillic};
  constexpr TextEncoding kEncodings[] = {TextEncoding::CodePage, TextEncoding::Utf8,
                                         TextEncoding::Utf8WithMark, TextEncoding::Utf16Le,
                                         TextEncoding::Utf16Be};
  for (ICodePage* codePage : codePages) {
    TextEncoding read = TextEncoding::CodePage;
    const std::string text = DecodeFileText(bytes, *codePage, &read);
    const bool utf16 = read == TextEncoding::Utf16Le || read == TextEncoding::Utf16Be;
    Check(text.find('\0') == std::string::npos);
    Check(utf16 ? Utf8FromUtf16(Utf16FromUtf8(text)) == text : IsValidUtf8(text));
    std::string converted;
    TextEncoding viewRead = TextEncoding::CodePage;
    Check(DecodeFileText(bytes, *codePage, converted, &viewRead) == text && viewRead == read);
    for (const TextEncoding encoding : kEncodings) {
      TextEncoding again = TextEncoding::CodePage;
      Check(DecodeFileText(EncodeFileText(text, *codePage, encoding), *codePage, &again) == text);
      Check(encoding != read || again == read);
    }
    if (!IsValidUtf8(text)) continue;  // the cuts below are of text that a file holds in UTF-8

    const std::string_view first = FirstCharacters(text, count);
    Check(IsValidUtf8(first) && text.starts_with(first) && CharacterCount(first) <= count);
    Check(first.size() == text.size() || CharacterCount(first) == count);
    const std::string_view start = FirstBytes(text, count);
    Check(IsValidUtf8(start) && text.starts_with(start) && start.size() <= count);
  }

  // The cuts of bytes that are no text still end between characters.
  Check(FirstCharacters(bytes, CharacterCount(bytes)) == bytes);
  Check(CharacterCount(FirstCharacters(bytes, count)) == std::min(count, CharacterCount(bytes)));

  if (IsValidUtf8(bytes)) Check(Utf8FromUtf16(Utf16FromUtf8(bytes)) == bytes);
  const std::string fromAny = Utf8FromUtf16(Utf16FromUtf8(bytes));
  Check(Utf16FromUtf8(fromAny) == Utf16FromUtf8(bytes));

  // The bytes in pairs as UTF-16 units, in a buffer of their own so that a read past its end
  // shows.
  const std::size_t length = size / 2;
  const auto units = std::make_unique<char16_t[]>(length);
  for (std::size_t i = 0; i < length; ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  const std::u16string_view utf16(units.get(), length);
  const std::string utf8 = Utf8FromUtf16(utf16);
  Check(Utf16FromUtf8(utf8) == utf16);
  Check(IsValidUtf8(utf8) == !HasUnpairedSurrogate(utf16));
  return 0;
}
