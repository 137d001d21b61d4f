#include "platform/unicode.hpp"

#include "platform/text.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace launchor {

namespace {

enum class Kind { kCharacter, kSurrogate, kInvalid };

struct Sequence {
  Kind kind;
  char32_t codePoint;
  // The bytes it takes; for an invalid one, its longest start that some character could have.
  std::size_t length;
};

unsigned char ByteAt(std::string_view text, std::size_t position) {
  return static_cast<unsigned char>(text[position]);
}

// The sequence at position, which is inside the text. Surrogate code points in their three-byte
// form are read too, as Utf8FromUtf16 writes a lone one; the caller decides whether it wants them.
Sequence SequenceAt(std::string_view text, std::size_t position) {
  const unsigned char lead = ByteAt(text, position);
  if (lead < 0x80) return {Kind::kCharacter, lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The second byte's range shuts out overlong forms and code points above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Kind::kInvalid, 0, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (position + i >= text.size()) return {Kind::kInvalid, 0, i};
    const unsigned char next = ByteAt(text, position + i);
    if (next < low || next > high) return {Kind::kInvalid, 0, i};
    codePoint = (codePoint << 6) | (next & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return {surrogate ? Kind::kSurrogate : Kind::kCharacter, codePoint, length};
}

// Whether eight bytes, the first the lowest of the word, are whole characters of one or two
// bytes (ASCII, or a lead of C2 to DF followed by one continuation byte), where the first is the
// continuation of the lead before them when lead holds 80 (else 0). When they are, lead becomes
// 80 if the last of the eight leads a character that goes on, else 0.
bool AreShortCharacters(std::uint64_t eight, std::uint64_t& lead) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const std::uint64_t high = eight & kHighBits;           // 1xxxxxxx
  if ((high | lead) == 0) return true;                    // ASCII
  const std::uint64_t second = (eight << 1) & kHighBits;  // x1xxxxxx, at its byte's high bit
  const std::uint64_t third = (eight << 2) & kHighBits;   // xx1xxxxx
  const std::uint64_t continuations = high & ~second;
  const std::uint64_t leads = high & second & ~third;
  // C0 and C1 would lead a character that fits in one byte: a lead needs a bit of 1 to 4 set.
  const std::uint64_t notOverlong =
      ((eight & 0x1E1E1E1E1E1E1E1Eu) + 0x7F7F7F7F7F7F7F7Fu) & kHighBits;
  // Each lead is followed by a continuation, and each continuation follows a lead.
  if ((high & second & third) != 0 || (leads & ~notOverlong) != 0 ||
      ((leads << 8) | lead) != continuations) {
    return false;
  }
  lead = leads >> 56;
  return true;
}

// The bytes the character at position takes, where a byte of no character is one by itself. The
// three-byte form of a lone surrogate is one character: it came from one UTF-16 unit, and a cut
// through it would leave bytes that read as no character at all.
std::size_t CharacterLength(std::string_view text, std::size_t position) {
  const Sequence sequence = SequenceAt(text, position);
  return sequence.kind == Kind::kInvalid ? 1 : sequence.length;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | (codePoint >> 6));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codePoint >> 18));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text of a file in UTF-16 in one byte order, behind its mark: up to its first NUL
// character, like the text of any other file. An odd byte at its end is a part of no unit, and
// becomes U+FFFD as bytes of no character do.
std::string Utf8FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const unsigned first = ByteAt(bytes, 2 * i);
    const unsigned second = ByteAt(bytes, 2 * i + 1);
    units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  const std::size_t end = units.find(u'\0');
  std::string utf8 = Utf8FromUtf16(std::u16string_view(units).substr(0, end));
  if (end == std::u16string::npos && bytes.size() % 2 != 0) AppendUtf8(utf8, 0xFFFD);
  return utf8;
}

std::string Utf16Bytes(std::string_view text, bool bigEndian) {
  const std::u16string units = Utf16FromUtf8(text);
  std::string bytes(bigEndian ? kUtf16BeByteOrderMark : kUtf16LeByteOrderMark);
  bytes.reserve(bytes.size() + 2 * units.size());
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    // Tree files are mostly ASCII, or ASCII and characters of two bytes (Greek, Cyrillic,
    // Hebrew, Arabic ...): eight bytes of those are checked at once, and the next eight are read
    // before the check is done.
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t lead = 0;
      std::uint64_t eight = 0;
      while (position + sizeof(eight) <= text.size()) {
        std::memcpy(&eight, text.data() + position, sizeof(eight));
        if (!AreShortCharacters(eight, lead)) break;
        position += sizeof(eight);
      }
      // A lead whose character goes on where the eight bytes stop is read again with it.
      if (lead != 0) --position;
      if (position == text.size()) break;
    }
    const Sequence sequence = SequenceAt(text, position);
    if (sequence.kind != Kind::kCharacter) return false;
    position += sequence.length;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: a file's text is asked whole.
  std::size_t position = 0;
  for (std::uint64_t eight = 0; position + sizeof(eight) <= text.size();
       position += sizeof(eight)) {
    std::memcpy(&eight, text.data() + position, sizeof(eight));
    if ((eight & 0x8080808080808080u) != 0) return false;
  }
  for (; position < text.size(); ++position) {
    if (ByteAt(text, position) >= 0x80) return false;
  }
  return true;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t position = 0; position < text.size();
       position += CharacterLength(text, position)) {
    ++count;
  }
  return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t position = 0;
  for (; count > 0 && position < text.size(); --count) position += CharacterLength(text, position);
  return text.substr(0, position);
}

std::string_view FirstBytes(std::string_view text, std::size_t size) {
  if (size >= text.size()) return text;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t next = position + CharacterLength(text, position);
    if (next > size) break;
    position = next;
  }
  return text.substr(0, position);
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else {
      AppendUtf8(utf8, unit);
    }
  }
  return utf8;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string utf16;
  utf16.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const Sequence sequence = SequenceAt(text, position);
    position += sequence.length;
    if (sequence.kind == Kind::kInvalid) {
      utf16 += u'\xFFFD';
    } else if (sequence.codePoint < 0x10000) {
      utf16 += static_cast<char16_t>(sequence.codePoint);
    } else {
      const char32_t offset = sequence.codePoint - 0x10000;
      utf16 += static_cast<char16_t>(0xD800 + (offset >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
  }
  return utf16;
}

std::string DecodeFileText(std::string_view bytes, ICodePage& codePage, TextEncoding* encoding) {
  std::string converted;
  const std::string_view text = DecodeFileText(bytes, codePage, converted, encoding);
  return text.data() == converted.data() ? std::move(converted) : std::string(text);
}

std::string_view DecodeFileText(std::string_view bytes, ICodePage& codePage, std::string& converted,
                                TextEncoding* encoding) {
  TextEncoding found = TextEncoding::CodePage;
  std::string_view text;
  // The marks of UTF-16 come first: its text is full of NUL bytes.
  if (bytes.starts_with(kUtf16LeByteOrderMark) || bytes.starts_with(kUtf16BeByteOrderMark)) {
    const bool bigEndian = bytes.starts_with(kUtf16BeByteOrderMark);
    found = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
    converted = Utf8FromUtf16Bytes(bytes.substr(kUtf16LeByteOrderMark.size()), bigEndian);
    text = converted;
  } else {
    bytes = bytes.substr(0, TextEnd(bytes));
    if (bytes.starts_with(kUtf8ByteOrderMark) &&
        IsValidUtf8(bytes.substr(kUtf8ByteOrderMark.size()))) {
      found = TextEncoding::Utf8WithMark;
      text = bytes.substr(kUtf8ByteOrderMark.size());
    } else if (IsValidUtf8(bytes)) {
      // ASCII is what every form holds alike: its file goes on being written as it always was.
      if (encoding != nullptr && !IsAscii(bytes)) found = TextEncoding::Utf8;
      text = bytes;
    } else {
      converted = codePage.FromCodePage(bytes);
      text = converted;
    }
  }
  if (encoding != nullptr) *encoding = found;
  return text;
}

std::string DecodeFileText(std::string&& bytes, ICodePage& codePage, TextEncoding* encoding) {
  std::string converted;
  const std::string_view text = DecodeFileText(bytes, codePage, converted, encoding);
  if (text.data() == converted.data()) return converted;
  // The text is a part of the bytes: they become it in place.
  bytes.erase(0, static_cast<std::size_t>(text.data() - bytes.data()));
  bytes.resize(text.size());
  return std::move(bytes);
}

namespace {
constexpr bool IsTextControl(unsigned code) {
  return code >= 32 || code == '\t' || code == '\n' || code == '\f' || code == '\r';
}
}  // namespace

bool HoldsBytesNoTextHolds(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeByteOrderMark) || bytes.starts_with(kUtf16BeByteOrderMark)) {
    const bool bigEndian = bytes.starts_with(kUtf16BeByteOrderMark);
    const std::string_view units = bytes.substr(kUtf16LeByteOrderMark.size());
    if (units.size() % 2 != 0) return true;
    for (std::size_t i = 0; i < units.size(); i += 2) {
      const unsigned high = static_cast<unsigned char>(units[bigEndian ? i : i + 1]);
      const unsigned low = static_cast<unsigned char>(units[bigEndian ? i + 1 : i]);
      if (high == 0 && !IsTextControl(low)) return true;
    }
    return false;
  }
  return !std::ranges::all_of(bytes,
                              [](char c) { return IsTextControl(static_cast<unsigned char>(c)); });
}

std::string EncodeFileText(std::string_view text, ICodePage& codePage, TextEncoding encoding) {
  if (encoding == TextEncoding::CodePage && IsAscii(text)) return std::string(text);
  if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be ||
      !IsValidUtf8(text)) {
    return Utf16Bytes(text, encoding == TextEncoding::Utf16Be);
  }
  if (encoding == TextEncoding::CodePage) {
    // A code page form that is also valid UTF-8 would be read back as UTF-8, and one that begins
    // with UTF-16's mark ("ÿþ", "þÿ") as UTF-16: each as another text.
    if (auto inCodePage = codePage.ToCodePage(text);
        inCodePage && !IsValidUtf8(*inCodePage) &&
        !inCodePage->starts_with(kUtf16LeByteOrderMark) &&
        !inCodePage->starts_with(kUtf16BeByteOrderMark)) {
      return std::move(*inCodePage);
    }
  }
  // The reader skips one mark, so a text that begins with one keeps it behind a second.
  std::string bytes;
  if (encoding == TextEncoding::Utf8WithMark || text.starts_with(kUtf8ByteOrderMark)) {
    bytes = kUtf8ByteOrderMark;
  }
  bytes += text;
  return bytes;
}

}  // namespace launchor
