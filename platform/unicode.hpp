#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text inside the program is UTF-8. The Windows host converts it to UTF-16 at every call of the
// system, and files are read in whichever form they were written: UTF-8, UTF-16 with its
// byte-order mark, or the system's 8-bit ANSI code page of the files older copies wrote.
namespace launchor {

// UTF-8 as the standard has it: shortest forms only, no surrogate code points, nothing above
// U+10FFFF.
bool IsValidUtf8(std::string_view text);
bool IsAscii(std::string_view text);

// The number of characters in the text. A byte that is part of no valid sequence counts as one.
std::size_t CharacterCount(std::string_view text);
// The longest start of the text with at most count characters: a cut never splits a character.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
// The longest start of the text with at most size bytes that does not split a character.
std::string_view FirstBytes(std::string_view text, std::size_t size);

// UTF-16, as Windows speaks it, and back. An unpaired surrogate (Windows file names allow them)
// is kept in the three-byte form its code point would have, so that a name read from the system
// goes back to it unchanged; such a text is not valid UTF-8, which is how the program tells it
// has no place in a file. Bytes that form no character become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

// The system's 8-bit ANSI code page.
class ICodePage {
 public:
  virtual ~ICodePage() = default;
  // The UTF-8 form of bytes in the code page; every byte sequence has one.
  virtual std::string FromCodePage(std::string_view bytes) = 0;
  // The code page form of a UTF-8 text, when every character has an exact one (no best-fit
  // substitute, no default character) that reads back as the same text; otherwise none.
  virtual std::optional<std::string> ToCodePage(std::string_view text) = 0;
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeByteOrderMark = "\xFE\xFF";

// The form a file's text was read in, so that it is written back in the same: a file another
// program wrote in UTF-16 stays readable to it, and a UTF-8 file keeps its mark, or stays without.
enum class TextEncoding {
  // ASCII, or the code page of the files older copies wrote, or no file read yet: written in the
  // form EncodeFileText chooses, so that older copies keep reading what they can.
  CodePage,
  Utf8,          // UTF-8 that is not all ASCII, without a byte-order mark
  Utf8WithMark,  // UTF-8 behind its byte-order mark
  Utf16Le,       // UTF-16 behind its byte-order mark, little endian (Windows' "Unicode")
  Utf16Be,       // the same, big endian
};

// The text of a tree file, list file or keys file, in UTF-8. A file that begins with the
// byte-order mark of UTF-16 is UTF-16 in that byte order, up to its first NUL character; an odd
// byte at its end becomes U+FFFD, and an unpaired surrogate is kept in its three-byte form, as
// Utf8FromUtf16 keeps it, so that writing the text back in UTF-16 gives the same units. Any other
// file ends at its first NUL byte: a leading UTF-8 byte-order mark is skipped when what follows is
// valid UTF-8; a text that is valid UTF-8 is UTF-8; any other is in the code page. Where encoding
// is given, it is told the form the file was in.
std::string DecodeFileText(std::string_view bytes, ICodePage& codePage,
                           TextEncoding* encoding = nullptr);
// The same, taking the bytes over: a file in UTF-8 becomes the text without a copy.
std::string DecodeFileText(std::string&& bytes, ICodePage& codePage,
                           TextEncoding* encoding = nullptr);
// The same as a view: into the bytes when they are UTF-8, else into converted, which holds the
// text made from the code page or from UTF-16.
std::string_view DecodeFileText(std::string_view bytes, ICodePage& codePage, std::string& converted,
                                TextEncoding* encoding = nullptr);

// Whether a file's bytes hold what no text holds, and so what a file written from its text would
// lose or what no editor writes: a control code other than TAB, LF, FF and CR, NUL among them (in
// UTF-16, as a unit; in any other file, as a byte, which no code page and no UTF-8 text holds),
// and in UTF-16 an odd byte at the end. Letters of the code page, invalid UTF-8 and unpaired
// surrogates do not count: they are read and written back as they are.
bool HoldsBytesNoTextHolds(std::string_view bytes);

// The bytes a file holds for a text in an encoding, so that DecodeFileText gives the text back.
// In CodePage: a text of ASCII only as it is; a text whose every character has an exact form in
// the code page, and whose code page form is not itself valid UTF-8, in the code page (so older
// copies of the program and other 8-bit readers keep reading the file); any other in UTF-8, with
// a byte-order mark only when the text itself begins with one. In Utf8, UTF-8 with a mark only
// when the text begins with one; in Utf8WithMark, behind a mark; in Utf16Le and Utf16Be, behind
// the byte-order mark of that byte order. A text that is not valid UTF-8 (an unpaired surrogate
// from a UTF-16 file) has no 8-bit form that reads back the same: it is written in UTF-16 little
// endian whichever 8-bit form was asked for.
std::string EncodeFileText(std::string_view text, ICodePage& codePage,
                           TextEncoding encoding = TextEncoding::CodePage);

}  // namespace launchor
