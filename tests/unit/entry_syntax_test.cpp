#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "launch/entry_syntax.hpp"
#include "platform/exceptions.hpp"

namespace launchor {
namespace {

// One row per entry line: what the parse (with the delay converted) yields.
struct ParseCase {
  std::string line;
  std::string target;
  std::string parameters = "";
  bool wait = false;
  std::int64_t before = 0;
  std::int64_t after = 0;
  bool exitAfterRun = false;
  bool subst = false;
  std::optional<char> letter = std::nullopt;
  std::string path = "";
  std::string reportName = "";
  WindowShow show = WindowShow::Normal;
  bool elevated = false;
  bool reuse = false;
  std::optional<PixelRect> place = std::nullopt;
};

const std::string k300(300, 'p');
// 300 characters of two bytes each, and of four (a surrogate pair in UTF-16).
std::string Repeated(const std::string& character, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += character;
  return text;
}

const ParseCase kParseCases[] = {
    {.line = "notepad.exe", .target = "notepad.exe", .reportName = "notepad.exe"},
    {.line = "C:\\Program Files\\App\\app.exe [P] -x",
     .target = "C:\\Program Files\\App\\app.exe",
     .parameters = "-x",
     .reportName = "app.exe [P] -x"},
    {.line = "C:\\Tools\\app.exe [WAIT]",
     .target = "C:\\Tools\\app.exe",
     .wait = true,
     .reportName = "app.exe"},
    {.line = "app.exe [DELAY 5]", .target = "app.exe", .after = 5, .reportName = "app.exe"},
    {.line = "app.exe [DELAY -5]", .target = "app.exe", .before = 5, .reportName = "app.exe"},
    {.line = "app.exe [delay 3] +t",
     .target = "app.exe ",
     .after = 3,
     .exitAfterRun = true,
     .reportName = "app.exe"},
    {.line = "app.exe [DELAY x]", .target = "app.exe", .before = 1, .reportName = "app.exe"},
    {.line = "app.exe [DELAY 1a2]", .target = "app.exe", .after = 12, .reportName = "app.exe"},
    {.line = "app.exe [DELAY10]", .target = "app.exe", .reportName = "app.exe"},
    {.line = "app.exe [DELAY]", .target = "app.exe", .before = 1, .reportName = "app.exe"},
    {.line = "app.exe [WAIT] [DELAY 3]",
     .target = "app.exe",
     .wait = true,
     .after = 3,
     .reportName = "app.exe"},
    {.line = "app.exe [WAIT] [DELAY -3]",
     .target = "app.exe",
     .wait = true,
     .before = 3,
     .reportName = "app.exe"},
    {.line = "[DELAY 5] app.exe", .target = "[DELAY 5] app.exe", .reportName = "[DELAY 5] app.exe"},
    {.line = "[SUBST Q: C:\\Data] +T",
     .target = "",
     .exitAfterRun = true,
     .subst = true,
     .letter = 'Q',
     .path = "C:\\Data"},
    {.line = "[SUBST Q: C:\\Data", .target = "[SUBST Q: C:\\Data", .reportName = "Data"},
    {.line = "app.exe [P] [wait]",
     .target = "app.exe [P]",
     .wait = true,
     .reportName = "app.exe [P]"},
    {.line = "app.exe [WAIT] [WAIT]",
     .target = "app.exe [WAIT]",
     .wait = true,
     .reportName = "app.exe [WAIT]"},
    {.line = "app.exe  [WAIT]", .target = "app.exe ", .wait = true, .reportName = "app.exe"},
    {.line = "[SUBST Q: C:\\Data] app.exe [DELAY -x]",
     .target = "",
     .subst = true,
     .letter = 'Q',
     .path = "C:\\Data"},
    {.line = "C:\\a\\x.exe [P] y",
     .target = "C:\\a\\x.exe",
     .parameters = "y",
     .reportName = "x.exe [P] y"},
    {.line = "notepad.exe [P] C:\\docs\\a.txt",
     .target = "notepad.exe",
     .parameters = "C:\\docs\\a.txt",
     .reportName = "a.txt"},
    {.line = "", .target = ""},
    {.line = "app.exe [P] " + k300 + "  ",
     .target = "app.exe",
     .parameters = std::string(255, 'p'),
     .reportName = "app.exe [P] " + k300},
    // The parameters' limit counts characters, and never splits one.
    {.line = "app.exe [P] " + Repeated("ж", 300),
     .target = "app.exe",
     .parameters = Repeated("ж", 255),
     .reportName = "app.exe [P] " + Repeated("ж", 300)},
    {.line = "app.exe [P] " + Repeated("😀", 300),
     .target = "app.exe",
     .parameters = Repeated("😀", 255),
     .reportName = "app.exe [P] " + Repeated("😀", 300)},
    {.line = "C:\\Проекты\\x.exe [P] файл",
     .target = "C:\\Проекты\\x.exe",
     .parameters = "файл",
     .reportName = "x.exe [P] файл"},
    // +T ends the program only as a word of its own, between blanks (a TAB is one) or at either
    // end of the line; inside a word it is text. Its blanks stay where they were.
    {.line = "https://www.example.org/search?q=weather+today",
     .target = "https://www.example.org/search?q=weather+today",
     .reportName = "//www.example.org/search?q=weather+today"},
    {.line = "C:\\Dev\\C++Tools\\build.exe",
     .target = "C:\\Dev\\C++Tools\\build.exe",
     .reportName = "build.exe"},
    {.line = "C:\\A+TOOLS\\x.exe", .target = "C:\\A+TOOLS\\x.exe", .reportName = "x.exe"},
    {.line = "app.exe +TT", .target = "app.exe +TT", .reportName = "app.exe +TT"},
    {.line = "app.exe [WAIT]+T", .target = "app.exe+T", .wait = true, .reportName = "app.exe+T"},
    {.line = "+T", .target = "", .exitAfterRun = true},
    {.line = "+t app.exe", .target = " app.exe", .exitAfterRun = true, .reportName = "app.exe"},
    {.line = "app.exe\t+T [WAIT]",
     .target = "app.exe\t",
     .wait = true,
     .exitAfterRun = true,
     .reportName = "app.exe"},
    // The first +T that stands alone counts; one inside a word before it is skipped.
    {.line = "C:\\C++Tools\\x.exe [P] a+t +T",
     .target = "C:\\C++Tools\\x.exe",
     .parameters = "a+t",
     .exitAfterRun = true,
     .reportName = "x.exe [P] a+t"},
    {.line = "x.exe +T +T", .target = "x.exe  +T", .exitAfterRun = true, .reportName = "x.exe  +T"},
    // Beyond the table: case of what was written is kept, separators and reach.
    {.line = "[subst q- d:\\x\\] rest",
     .target = "",
     .subst = true,
     .letter = 'q',
     .path = "d:\\x\\"},
    {.line = "[SUBST]", .target = "", .subst = true},
    {.line = "[SUBST Q]", .target = "", .subst = true, .letter = 'Q'},
    {.line = "x.exe [DELAY " + std::string(246, '0') + "7]",
     .target = "x.exe",
     .after = 7,
     .reportName = "x.exe"},
    {.line = "x.exe [DELAY " + std::string(247, '0') + "7]",
     .target = "x.exe [DELAY " + std::string(247, '0') + "7]",
     .reportName = "x.exe [DELAY " + std::string(247, '0') + "7]"},
    {.line = " C:\\T\\a.exe  [P]  -p  ",
     .target = "C:\\T\\a.exe",
     .parameters = "-p",
     .reportName = "a.exe  [P]  -p"},
    {.line = "\"C:\\My Apps\\a.exe\" [WAIT] [P] x +T",
     .target = "\"C:\\My Apps\\a.exe\"",
     .parameters = "x",
     .wait = true,
     .exitAfterRun = true,
     .reportName = "a.exe\" [P] x"},
    // Start options: each alone, in any case, anywhere, cut out of the line.
    {.line = "app.exe [MIN]",
     .target = "app.exe ",
     .reportName = "app.exe",
     .show = WindowShow::Minimized},
    {.line = "[max]app.exe",
     .target = "app.exe",
     .reportName = "app.exe",
     .show = WindowShow::Maximized},
    {.line = "app.exe [Admin]", .target = "app.exe ", .reportName = "app.exe", .elevated = true},
    {.line = "[reuse]app.exe [REUSE]",
     .target = "app.exe [REUSE]",
     .reportName = "app.exe [REUSE]",
     .reuse = true},
    {.line = "app.exe [AT 10,20,800,600]",
     .target = "app.exe ",
     .reportName = "app.exe",
     .place = PixelRect{10, 20, 810, 620}},
    {.line = "app.exe [at  -1920 , -8, 1 ,1 ]",
     .target = "app.exe ",
     .reportName = "app.exe",
     .place = PixelRect{-1920, -8, -1919, -7}},
    {.line = "app.exe [AT -32768,-32768,32767,32767]",
     .target = "app.exe ",
     .reportName = "app.exe",
     .place = PixelRect{-32768, -32768, -1, -1}},
    // Together, and beside the other modifiers, in any order.
    {.line = "C:\\Tools\\app.exe [AT 0,0,640,480] [MAX] [ADMIN] [WAIT] [P] -x +T",
     .target = "C:\\Tools\\app.exe",
     .parameters = "-x",
     .wait = true,
     .exitAfterRun = true,
     .reportName = "app.exe    [P] -x",
     .show = WindowShow::Maximized,
     .elevated = true,
     .place = PixelRect{0, 0, 640, 480}},
    {.line = "C:\\Tools\\app.exe [MIN] [REUSE] [DELAY 3] [AT 1,2,3,4]",
     .target = "C:\\Tools\\app.exe   ",
     .after = 3,
     .reportName = "app.exe",
     .show = WindowShow::Minimized,
     .reuse = true,
     .place = PixelRect{1, 2, 4, 6}},
    {.line = "app.exe [DELAY 2] [MIN] [P] a [AT 1,2,3,4] b",
     .target = "app.exe",
     .parameters = "a  b",
     .after = 2,
     .reportName = "app.exe  [P] a  b",
     .show = WindowShow::Minimized,
     .place = PixelRect{1, 2, 4, 6}},
    // Only the first of a kind counts; [MIN] and [MAX] are one kind.
    {.line = "app.exe [MIN] [MIN]",
     .target = "app.exe  [MIN]",
     .reportName = "app.exe  [MIN]",
     .show = WindowShow::Minimized},
    {.line = "app.exe [MAX] [MIN]",
     .target = "app.exe  [MIN]",
     .reportName = "app.exe  [MIN]",
     .show = WindowShow::Maximized},
    {.line = "app.exe [AT 1,1,2,2] [AT 5,5,6,6]",
     .target = "app.exe  [AT 5,5,6,6]",
     .reportName = "app.exe  [AT 5,5,6,6]",
     .place = PixelRect{1, 1, 3, 3}},
    // Not a modifier: no blank after AT, no bracket; a drive substitution ends the line first.
    {.line = "[ATTIC]\\app.exe", .target = "[ATTIC]\\app.exe", .reportName = "app.exe"},
    {.line = "app.exe [AT 1,2,3,4",
     .target = "app.exe [AT 1,2,3,4",
     .reportName = "app.exe [AT 1,2,3,4"},
    {.line = "[SUBST Q: C:\\Data] [MAX] [AT 1,2,3,4]",
     .target = "",
     .subst = true,
     .letter = 'Q',
     .path = "C:\\Data"},
};

TEST(EntrySyntax, EdgeCaseTable) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE("line [" + c.line + "]");
    LaunchRequest request = ParseEntry(c.line);
    ApplyDelay(request);
    ApplyPlace(request);
    EXPECT_EQ(request.IsSubstitution, c.subst);
    EXPECT_EQ(request.ExitAfterRun, c.exitAfterRun);
    EXPECT_EQ(request.SubstLetter, c.letter);
    EXPECT_EQ(request.SubstPath, c.path);
    if (c.subst) continue;  // nothing else of a substitution line is acted on
    EXPECT_EQ(request.Target, c.target);
    EXPECT_EQ(request.Parameters, c.parameters);
    EXPECT_EQ(request.WaitForExit, c.wait);
    EXPECT_EQ(request.DelayBefore, c.before);
    EXPECT_EQ(request.DelayAfter, c.after);
    EXPECT_EQ(request.ReportName, c.reportName);
    EXPECT_EQ(request.Show, c.show);
    EXPECT_EQ(request.Elevated, c.elevated);
    EXPECT_EQ(request.Reuse, c.reuse);
    EXPECT_EQ(request.Place, c.place);
  }
}

TEST(EntrySyntax, MalformedPlacesRaiseNamingTheText) {
  for (const std::string text :
       {"1,2", "a,b,c,d", "1,2,3,4,5", "1,2,0,4", "1,2,3,-4", "32768,0,1,1", "-32769,0,1,1",
        "0,0,99999999999,1", "1,,3,4", "1, 2 ,3,4x", "", "+1,2,3,4"}) {
    SCOPED_TRACE(text);
    LaunchRequest request = ParseEntry("app.exe [AT " + text + "] [WAIT]");
    EXPECT_TRUE(request.WaitForExit);
    try {
      ApplyPlace(request);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()),
                "'" + text + "' is not a window place: x,y,width,height");
    }
    EXPECT_FALSE(request.Place.has_value());
  }
}

TEST(EntrySyntax, ACapturedPlaceReadsBackTheSame) {
  for (const PixelRect place : {PixelRect{10, 20, 810, 620}, PixelRect{-1920, -8, 0, 1072}}) {
    LaunchRequest request = ParseEntry("app.exe " + PlaceModifier(place));
    ApplyPlace(request);
    EXPECT_EQ(request.Place, place);
  }
}

TEST(EntrySyntax, BadDelayNumberRaisesAfterTheExitFlagWasRead) {
  LaunchRequest request = ParseEntry("app.exe [DELAY -x] +T");
  EXPECT_TRUE(request.ExitAfterRun);
  EXPECT_THROW(ApplyDelay(request), EConvertError);
}

TEST(EntrySyntax, ParseDelaySeconds) {
  struct Case {
    std::string text;
    std::int32_t seconds;
  } cases[] = {
      {"5", 5},
      {" -5 ", -5},
      {"", -1},
      {"   ", -1},
      {"x", -1},
      {"1a2", 12},
      {"1 2", 12},
      {"5-", 5},  // a minus elsewhere is an ordinary character
      {"--5", -5},
      {"-0", 0},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0000000000000000000042", 42},
      {"\t-x7", -7},
      {"1%s2%d", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDelaySeconds(c.text), c.seconds) << c.text;
}

TEST(EntrySyntax, ParseDelaySecondsConversionErrors) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"-", "'-' is not a valid integer value"},
      {"-x", "'-' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"-2147483649", "'-2147483649' is not a valid integer value"},
      {"99999999999999999999999", "'99999999999999999999999' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    try {
      ParseDelaySeconds(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

TEST(EntrySyntax, QuoteIfSpaced) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"notepad.exe", "notepad.exe"},
      {"  notepad.exe\t", "notepad.exe"},
      {"C:\\Program Files\\a.exe", "\"C:\\Program Files\\a.exe\""},
      {"\"C:\\Program Files\\a.exe\"", "\"C:\\Program Files\\a.exe\""},
      {"\"C:\\Program Files\\a.exe", "\"\"C:\\Program Files\\a.exe\""},
      {"a\tb", "a\tb"},  // a tab is no blank
      {"", ""},
      {" \" \" ", "\" \""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteIfSpaced(c.in), c.out) << c.in;
}

TEST(EntrySyntax, LaunchDirectory) {
  struct Case {
    std::string target, directory;
  } cases[] = {
      {"C:\\Tools\\app.exe", "C:\\Tools"},
      {"C:\\app.exe", "C:"},
      {"app.exe", ""},
      // The folder the target names, not its text: no quote, no blank of the line.
      {"\"C:\\My Apps\\a.exe\"", "C:\\My Apps"},
      {" \" C:\\My Apps\\a.exe \" ", "C:\\My Apps"},
      {"\"C:\\Unclosed\\a.exe", "\"C:\\Unclosed"},
      {"  C:\\T\\a.exe ", "C:\\T"},
      {"\\\\server\\share\\a.exe", "\\\\server\\share"},
      {"C:", "C"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LaunchDirectory(c.target), c.directory) << c.target;
}

}  // namespace
}  // namespace launchor
