#include "platform/unicode.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_code_page.hpp"

namespace launchor {
namespace {

// "aé漢😀": characters of one, two, three and four bytes.
const std::string kMixed = "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80";

TEST(Unicode, ValidUtf8IsTheStandardsShortestForms) {
  struct Case {
    std::string text;
    bool valid, ascii;
  } cases[] = {
      {"", true, true},
      {"Work\t[wait] C:\\x.exe\r\n\x7F", true, true},
      {"Caf\xC3\xA9", true, false},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", true, false},  // Привет
      {"\xE6\xBC\xA2\xE5\xAD\x97", true, false},                          // 漢字
      {"\xF0\x9F\x98\x80", true, false},                                  // 😀
      {"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", true, false},  // each length's first and last
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true, false},          // U+10000 and U+10FFFF
      {"\xED\x9F\xBF\xEE\x80\x80", true, false},                  // either side of the surrogates
      {"\xC0\x80", false, false},                                 // overlong NUL
      {"\xC1\xBF", false, false},
      {"\xE0\x80\x80", false, false},
      {"\xE0\x9F\xBF", false, false},
      {"\xF0\x8F\xBF\xBF", false, false},
      {"\xED\xA0\x80", false, false},              // a high surrogate
      {"\xED\xBF\xBF", false, false},              // a low surrogate
      {"\xED\xA0\xBD\xED\xB8\x80", false, false},  // a pair written as two surrogates
      {"\xF4\x90\x80\x80", false, false},          // U+110000
      {"\xF5\x80\x80\x80", false, false},
      {"a\xC3", false, false},  // cut short at the end
      {"\xE6\xBC", false, false},
      {"\xF0\x9F\x98", false, false},
      {"\xE6\xBCx", false, false},  // cut short by ASCII
      {"\x80", false, false},       // a continuation with no lead
      {"\xC3\xA9\xA9", false, false},
      {"\xFE", false, false},
      {"\xFF", false, false},
      {"0123456789abcdef0123456789\xC3", false, false},  // after a long ASCII run
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
    EXPECT_EQ(IsAscii(c.text), c.ascii) << testing::PrintToString(c.text);
  }
}

// Eight bytes at a time are checked at once: any two bytes, led by a byte of 80 or above and put
// at every place of those eight among ASCII, read as valid only as a lead of C2 to DF and a
// continuation of 80 to BF, and the same around a long run of two-byte characters.
TEST(Unicode, TwoBytesAnywhereInEightAreValidOnlyAsOneCharacter) {
  const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  // Places between the characters around: every one among ASCII, every other among Cyrillic.
  const struct {
    std::string around;
    std::size_t first, step;
  } surroundings[] = {
      {std::string(24, 'a'), 0, 1},
      {cyrillic + cyrillic, 0, 2},
      {"a" + cyrillic + cyrillic, 1, 2},
  };
  for (const auto& [around, first, step] : surroundings) {
    // Read to its end and no further, whatever the bytes behind it are.
    const std::string behind = around + "\xFF";
    EXPECT_TRUE(IsValidUtf8(std::string_view(behind).substr(0, around.size())))
        << testing::PrintToString(around);
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
      for (unsigned next = 0; next <= 0xFF; ++next) {
        const bool valid = lead >= 0xC2 && lead <= 0xDF && next >= 0x80 && next <= 0xBF;
        for (std::size_t place = first; place <= 16; place += step) {
          std::string text = around;
          text.insert(place, {static_cast<char>(lead), static_cast<char>(next)});
          if (IsValidUtf8(text) != valid) {
            ADD_FAILURE() << testing::PrintToString(text);
            return;
          }
        }
      }
    }
  }
}

TEST(Unicode, Utf16RoundTripsEvenWithLoneSurrogates) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
    bool valid;
  } cases[] = {
      {u"", "", true},
      {u"abc", "abc", true},
      {u"Caf\u00E9", "Caf\xC3\xA9", true},
      {u"\u041F\u0440\u0438", "\xD0\x9F\xD1\x80\xD0\xB8", true},
      {u"\u6F22\u5B57", "\xE6\xBC\xA2\xE5\xAD\x97", true},
      {u"\uFFFF", "\xEF\xBF\xBF", true},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80", true},  // a pair is one four-byte character
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF", true},
      {u"a\xD800"
       u"b",
       "a\xED\xA0\x80"
       "b",
       false},                                               // lone high
      {u"\xDC00", "\xED\xB0\x80", false},                    // lone low
      {u"x\xDBFF", "x\xED\xAF\xBF", false},                  // high at the end
      {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80", false},  // a pair the wrong way round
      {u"\xD800\xD83D\xDE00", "\xED\xA0\x80\xF0\x9F\x98\x80", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_EQ(IsValidUtf8(c.utf8), c.valid) << testing::PrintToString(c.utf8);
  }
}

TEST(Unicode, BytesOfNoCharacterBecomeReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"\x80", u"\xFFFD"},
      {"a\xFF"
       "b",
       u"a\xFFFD"
       u"b"},
      {"\xC0\x80", u"\xFFFD\xFFFD"},  // no character starts with C0
      {"\xE6\xBC", u"\xFFFD"},        // a start cut short is one
      {"\xE6\xBCx\xF0\x9F\x98",
       u"\xFFFD"
       u"x\xFFFD"},
      {"\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
      {"Caf\xE9!", u"Caf\xFFFD!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
  }
}

TEST(Unicode, CutsNeverSplitACharacter) {
  EXPECT_EQ(CharacterCount(kMixed), 4u);
  const std::size_t afterCharacters[] = {0, 1, 3, 6, 10, 10};
  for (std::size_t count = 0; count < std::size(afterCharacters); ++count) {
    EXPECT_EQ(FirstCharacters(kMixed, count), kMixed.substr(0, afterCharacters[count])) << count;
  }
  const std::size_t withinBytes[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
  for (std::size_t size = 0; size < std::size(withinBytes); ++size) {
    EXPECT_EQ(FirstBytes(kMixed, size), kMixed.substr(0, withinBytes[size])) << size;
  }
}

TEST(Unicode, EachByteOfNoCharacterCountsAsOne) {
  struct Case {
    std::string text;
    std::size_t count;
  } cases[] = {
      {"\x80\x80", 2},
      {"a\xE6\xBC", 3},
      {"\xC3\xA9\xFF\xC3\xA9", 3},
      {"\xC0\x80", 2},
      // A lone surrogate from a file name is one character, so no cut leaves half of it.
      {"\xED\xA0\x80"
       "b",
       2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterCount(c.text), c.count) << testing::PrintToString(c.text);
    EXPECT_EQ(FirstCharacters(c.text, c.count), c.text) << testing::PrintToString(c.text);
  }
  EXPECT_EQ(FirstCharacters("\xED\xA0\x80"
                            "b",
                            1),
            "\xED\xA0\x80");
  EXPECT_EQ(FirstBytes("\xED\xA0\x80"
                       "b",
                       2),
            "");
  EXPECT_EQ(FirstBytes("a\xE6\xBC", 2), "a\xE6");
}

// The file of a text in each form it can take, and the text read from it.
TEST(Unicode, FileTextReadsBackAsItWasSaved) {
  fakes::Windows1252 western;
  fakes::Windows1251 cyrillic;
  const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  struct Case {
    const char* name;
    ICodePage& codePage;
    std::string text, file;
  } cases[] = {
      {"ASCII as it is", western, "Work\r\n\tC:\\x.exe\r\n", "Work\r\n\tC:\\x.exe\r\n"},
      {"Western in the code page", western, "Caf\xC3\xA9", "Caf\xE9"},
      {"the code page's upper rows", western, "\xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D",
       "\x80\x93x\x94"},  // €“x”
      {"Cyrillic without a byte in Western", western, privet, privet},
      {"Cyrillic in its code page", cyrillic, privet, "\xCF\xF0\xE8\xE2\xE5\xF2"},
      {"one character without a byte", western, "Caf\xC3\xA9 " + privet, "Caf\xC3\xA9 " + privet},
      {"CJK", western, "\xE6\xBC\xA2\xE5\xAD\x97", "\xE6\xBC\xA2\xE5\xAD\x97"},
      {"emoji", western, "x\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x80"},
      // "Ã©": its code page bytes C3 A9 would read back as "é".
      {"code page form that is UTF-8", western, "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
      // "ÿþW" and "þÿW": their code page bytes begin with UTF-16's marks.
      {"code page form that reads as UTF-16", western, "\xC3\xBF\xC3\xBEW", "\xC3\xBF\xC3\xBEW"},
      {"code page form that reads as UTF-16 BE", western, "\xC3\xBE\xC3\xBFW", "\xC3\xBE\xC3\xBFW"},
      {"text that begins with a mark", western, "\xEF\xBB\xBFx", "\xEF\xBB\xBF\xEF\xBB\xBFx"},
      {"mark and Western", western, "\xEF\xBB\xBF\xC3\xA9", "\xEF\xBB\xBF\xEF\xBB\xBF\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeFileText(c.text, c.codePage), c.file) << c.name;
    EXPECT_EQ(DecodeFileText(c.file, c.codePage), c.text) << c.name;
  }
}

// Files the program did not write, and how they read; each text then saves and reads back.
TEST(Unicode, AnyFileReadsAsUtf8OrTheCodePage) {
  fakes::Windows1252 western;
  struct Case {
    const char* name;
    std::string file, text;
  } cases[] = {
      {"empty", "", ""},
      {"the mark is skipped",
       "\xEF\xBB\xBF"
       "Caf\xC3\xA9",
       "Caf\xC3\xA9"},
      {"only the mark", "\xEF\xBB\xBF", ""},
      // A mark and then code page bytes: the mark itself is the code page's "ï»¿".
      {"mark and invalid",
       "\xEF\xBB\xBF"
       "Caf\xE9",
       "\xC3\xAF\xC2\xBB\xC2\xBF"
       "Caf\xC3\xA9"},
      {"overlong", "\xC0\x80", "\xC3\x80\xE2\x82\xAC"},
      {"encoded surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"cut short", "ab\xC3", "ab\xC3\x83"},
      {"undefined byte", "\x81\x9D", "\xC2\x81\xC2\x9D"},
      {"NUL ends the text", std::string("ab\0cd", 5), "ab"},
      {"invalid after NUL", std::string("Caf\xC3\xA9\0\xE9", 7), "Caf\xC3\xA9"},
      {"invalid before NUL", std::string("Caf\xE9\0\xC3\xA9", 7), "Caf\xC3\xA9"},
      {"NUL first", std::string("\0abc", 4), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeFileText(c.file, western), c.text) << c.name;
    EXPECT_EQ(DecodeFileText(EncodeFileText(c.text, western), western), c.text) << c.name;
  }
}

// UTF-16 in either byte order, as Windows' "Unicode" and its PowerShell write it, behind its
// byte-order mark; and how each form of file tells its encoding for the next write.
TEST(Unicode, FilesTellTheFormTheyWereReadIn) {
  using namespace std::string_literals;  // "\0"s keeps its NULs
  fakes::Windows1252 western;
  struct Case {
    const char* name;
    std::string file, text;
    TextEncoding encoding;
  } cases[] = {
      {"UTF-16 LE", "\xFF\xFEW\0o\0r\0k\0\r\0\n\0\t\0\xE9\0"s, "Work\r\n\t\xC3\xA9",
       TextEncoding::Utf16Le},
      {"UTF-16 BE", "\xFE\xFF\0W\0\r\0\n\x04\x1F"s, "W\r\n\xD0\x9F", TextEncoding::Utf16Be},
      {"only the mark", "\xFF\xFE", "", TextEncoding::Utf16Le},
      {"a pair is one character", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80",
       TextEncoding::Utf16Le},
      // Kept as Windows names keep them, so that the same units are written back.
      {"an unpaired surrogate",
       "\xFF\xFE"
       "a\0\x00\xD8"
       "b\0"s,
       "a\xED\xA0\x80"
       "b",
       TextEncoding::Utf16Le},
      {"a low surrogate first", "\xFE\xFF\xDC\x00\xD8\x00"s, "\xED\xB0\x80\xED\xA0\x80",
       TextEncoding::Utf16Be},
      {"a NUL character ends the text",
       "\xFF\xFE"
       "a\0\0\0b\0"s,
       "a", TextEncoding::Utf16Le},
      {"NUL bytes inside characters do not", "\xFE\xFF\x01\x00\x00\x41"s,
       "\xC4\x80"
       "A",
       TextEncoding::Utf16Be},
      {"an odd byte at the end",
       "\xFF\xFE"
       "a\0b"s,
       "a\xEF\xBF\xBD", TextEncoding::Utf16Le},
      {"an odd byte behind the NUL",
       "\xFF\xFE"
       "a\0\0\0b"s,
       "a", TextEncoding::Utf16Le},
      {"a mark behind the mark is text",
       "\xFF\xFE\xFF\xFE"
       "a\0"s,
       "\xEF\xBB\xBF"
       "a",
       TextEncoding::Utf16Le},
      {"UTF-8 behind its mark",
       "\xEF\xBB\xBF"
       "a",
       "a", TextEncoding::Utf8WithMark},
      {"UTF-8", "Caf\xC3\xA9", "Caf\xC3\xA9", TextEncoding::Utf8},
      {"ASCII", "Work\r\n", "Work\r\n", TextEncoding::CodePage},
      {"the code page", "Caf\xE9", "Caf\xC3\xA9", TextEncoding::CodePage},
      {"a UTF-8 mark before the code page", "\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9",
       TextEncoding::CodePage},
      {"empty", "", "", TextEncoding::CodePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each form of the reader says the same.
    TextEncoding encoding = TextEncoding::Utf16Be;
    EXPECT_EQ(DecodeFileText(c.file, western, &encoding), c.text);
    EXPECT_EQ(encoding, c.encoding);
    std::string converted;
    encoding = TextEncoding::Utf16Be;
    EXPECT_EQ(DecodeFileText(c.file, western, converted, &encoding), c.text);
    EXPECT_EQ(encoding, c.encoding);
    encoding = TextEncoding::Utf16Be;
    EXPECT_EQ(DecodeFileText(std::string(c.file), western, &encoding), c.text);
    EXPECT_EQ(encoding, c.encoding);
    // Written back in its form, the file reads as the same text in the same form.
    encoding = TextEncoding::Utf16Be;
    EXPECT_EQ(DecodeFileText(EncodeFileText(c.text, western, c.encoding), western, &encoding),
              c.text);
    EXPECT_EQ(encoding, c.encoding);
  }
}

TEST(Unicode, EachFormWritesItsOwnBytes) {
  using namespace std::string_literals;
  fakes::Windows1252 western;
  const std::string surrogate = "a\xED\xA0\x80";  // an unpaired surrogate, from a UTF-16 file
  struct Case {
    const char* name;
    std::string text;
    TextEncoding encoding;
    std::string file;
  } cases[] = {
      {"UTF-16 LE", "W\xC3\xA9\r\n", TextEncoding::Utf16Le, "\xFF\xFEW\0\xE9\0\r\0\n\0"s},
      {"UTF-16 BE", "W\xF0\x9F\x98\x80", TextEncoding::Utf16Be, "\xFE\xFF\0W\xD8\x3D\xDE\x00"s},
      {"UTF-16 LE of nothing", "", TextEncoding::Utf16Le, "\xFF\xFE"},
      {"an unpaired surrogate in UTF-16", surrogate, TextEncoding::Utf16Be, "\xFE\xFF\0a\xD8\x00"s},
      {"UTF-8 with its mark", "Caf\xC3\xA9", TextEncoding::Utf8WithMark,
       "\xEF\xBB\xBF"
       "Caf\xC3\xA9"},
      {"UTF-8 with its mark, of ASCII", "a", TextEncoding::Utf8WithMark,
       "\xEF\xBB\xBF"
       "a"},
      {"UTF-8 with its mark, of a text that begins with one",
       "\xEF\xBB\xBF"
       "a",
       TextEncoding::Utf8WithMark,
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a"},
      // A file read in UTF-8 stays UTF-8, even where the code page would hold its text now.
      {"UTF-8 the code page holds", "Caf\xC3\xA9", TextEncoding::Utf8, "Caf\xC3\xA9"},
      {"UTF-8 of a text that begins with a mark",
       "\xEF\xBB\xBF"
       "a",
       TextEncoding::Utf8,
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "a"},
      {"the code page", "Caf\xC3\xA9", TextEncoding::CodePage, "Caf\xE9"},
      // Only UTF-16 holds an unpaired surrogate: an 8-bit form would read back as other text.
      {"an unpaired surrogate in UTF-8", surrogate, TextEncoding::Utf8,
       "\xFF\xFE"
       "a\0\x00\xD8"s},
      {"an unpaired surrogate in the code page", surrogate, TextEncoding::CodePage,
       "\xFF\xFE"
       "a\0\x00\xD8"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeFileText(c.text, western, c.encoding), c.file);
    EXPECT_EQ(DecodeFileText(c.file, western), c.text);
  }
}

// What a save of the file's text would lose, or no editor writes, against what text files of every
// form hold.
TEST(Unicode, BytesNoTextHoldsAreToldFromText) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string file;
    bool notText;
  } cases[] = {
      {"empty", "", false},
      {"ASCII with TAB, CR, LF and FF", "Work\r\n\ta.exe\n\f\r", false},
      {"code-page letters", "Caf\xE9 na\xEFve \x80\x81\xFF", false},
      {"UTF-8 behind its mark", "\xEF\xBB\xBF" + kMixed, false},
      {"invalid UTF-8", "\xC3\x28\xF0", false},
      {"DEL", "a\x7F", false},
      {"a NUL", "Work\r\n\0Play"s, true},
      {"a NUL at the very end", "Work\r\n\0"s, true},
      {"a control code", "Work\x01", true},
      {"an escape", "\x1B[0m", true},
      {"UTF-16 LE", "\xFF\xFEW\0\t\0\r\0\n\0\0\x01"s, false},
      {"UTF-16 BE", "\xFE\xFF\0W\0\f\x01\0"s, false},
      {"a NUL character in UTF-16", "\xFF\xFEW\0\0\0P\0"s, true},
      {"a control character in UTF-16 BE", "\xFE\xFF\0W\0\x02"s, true},
      {"an odd byte at the end of UTF-16", "\xFF\xFEW\0P"s, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoldsBytesNoTextHolds(c.file), c.notText) << c.name;
  }
}

}  // namespace
}  // namespace launchor
