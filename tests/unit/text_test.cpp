#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.hpp"

namespace launchor {
namespace {

// The case with zero bytes gives its length, since a string made from the bare literal would end
// at the first of them.
TEST(Text, TrimRemovesEveryCodeUpTo32) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"  a b  ", "a b"},
      {std::string("\t\r\n\x01 x \x1f\x20", 8), "x"},
      {"\x21x\x21", "\x21x\x21"},
      {"\xA0x\xA0", "\xA0x\xA0"},  // a no-break space is above 32: kept
      {std::string("\0a\0", 3), "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.in), c.out) << c.in;
}

TEST(Text, CaseFoldingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("abc-xyz \xE9\xE4 [wait]"), "ABC-XYZ \xE9\xE4 [WAIT]");
  EXPECT_TRUE(SameText("Work", "wORK"));
  EXPECT_FALSE(SameText("\xE9t\xE9", "\xC9T\xC9"));  // accented letters must match exactly
  EXPECT_FALSE(SameText("ab", "abc"));
  EXPECT_TRUE(SameText("", ""));
}

// The name starts after the last backslash or colon, and only a dot within it starts an extension:
// my.dir keeps its dot, a.b.c loses just .c, and .x is replaced whole.
TEST(Text, FileNamePartAndSiblingFiles) {
  struct Case {
    std::string path, fileName, sibling;
  } cases[] = {
      {"C:\\Tools\\Launchor.exe", "Launchor.exe", "C:\\Tools\\Launchor.LNR"},
      {"C:\\Tools\\Launchor", "Launchor", "C:\\Tools\\Launchor.LNR"},
      {"C:\\my.dir\\Launchor", "Launchor", "C:\\my.dir\\Launchor.LNR"},
      {"C:Launchor.exe", "Launchor.exe", "C:Launchor.LNR"},
      {"D:.x", ".x", "D:.LNR"},
      {"a.b.c", "a.b.c", "a.b.LNR"},
      {"", "", ".LNR"},
      {"C:\\", "", "C:\\.LNR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFileName(c.path), c.fileName) << c.path;
    EXPECT_EQ(ChangeFileExt(c.path, ".LNR"), c.sibling) << c.path;
  }
}

// Long lines are searched eight bytes at a time: each kind of line end is found at every place
// in those eight, and bytes that differ from CR, LF or NUL by their high bit alone end nothing.
TEST(Text, LinesEndWhereverTheirEndStands) {
  const std::string filler = "ab\x8D\x8A\x80\xC2\x8D";
  struct Case {
    std::string end;
    bool emptyLineBetween, endsText;
  } cases[] = {
      {"\r\n", false, false},
      {"\r", false, false},
      {"\n", false, false},
      {"\n\r", true, false},
      {std::string(1, '\0'), false, true},
  };
  for (const Case& c : cases) {
    for (std::size_t size = 0; size <= 24; ++size) {
      std::string first;
      while (first.size() < size) first += filler[first.size() % filler.size()];
      const std::string second = filler + filler + "x";
      std::vector<std::string> expected;
      if (!c.endsText || size > 0) expected.push_back(first);
      if (c.emptyLineBetween) expected.emplace_back();
      if (!c.endsText) expected.push_back(second);
      EXPECT_EQ(SplitLines(first + c.end + second + "\r\n"), expected)
          << "a line of " << size << " bytes, then " << ::testing::PrintToString(c.end);
    }
  }
}

}  // namespace
}  // namespace launchor
