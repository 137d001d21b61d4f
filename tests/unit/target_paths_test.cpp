#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/controller_fixture.hpp"
#include "fakes/fake_environment.hpp"
#include "launch/target_paths.hpp"
#include "platform/exceptions.hpp"

namespace launchor {
namespace {

using fakes::FakeEnvironment;

TEST(TargetPaths, VariablesExpandOnceAndWhatNamesNoneStaysAsWritten) {
  struct Case {
    std::string text, expanded;
  } cases[] = {
      {"%HOME%\\notes.txt", "C:\\Users\\ann\\notes.txt"},
      {"%home%-%HoMe%", "C:\\Users\\ann-C:\\Users\\ann"},
      {"%UNSET%\\x.exe", "%UNSET%\\x.exe"},
      {"a%EMPTY%b", "ab"},
      // A value is never expanded again.
      {"%LOOP%", "%HOME%"},
      {"%", "%"},
      {"%%", "%%"},
      {"%%HOME%", "%C:\\Users\\ann"},
      {"%HOME", "%HOME"},
      {"x%HOME%y%", "xC:\\Users\\anny%"},
      {"100%done", "100%done"},
      {"a%20b", "a%20b"},
      // The sign that closed no variable opens the next: an escaped address keeps its variables.
      {"https://x.example/?q=a%20b&u=%HOME%", "https://x.example/?q=a%20b&u=C:\\Users\\ann"},
      {"%UNSET%HOME%", "%UNSETC:\\Users\\ann"},
      {"%A B%", "v"},
      {"", ""},
  };
  for (const Case& c : cases) {
    FakeEnvironment environment{
        {"HOME", "C:\\Users\\ann"}, {"EMPTY", ""}, {"LOOP", "%HOME%"}, {"A B", "v"}};
    EXPECT_EQ(ExpandVariables(c.text, environment), c.expanded) << c.text;
  }
}

TEST(TargetPaths, TextWithoutASignAsksTheEnvironmentNothing) {
  FakeEnvironment environment;
  EXPECT_EQ(ExpandVariables("C:\\Tools\\app.exe -x", environment), "C:\\Tools\\app.exe -x");
  EXPECT_TRUE(environment.asked.empty());
  ExpandVariables("%a%%b%", environment);
  EXPECT_EQ(environment.asked, (std::vector<std::string>{"a", "b"}));
}

TEST(TargetPaths, RelativePathsWithAFolderPartAreTakenFromTheFolder) {
  struct Case {
    std::string path, folder, whole;
    bool bareNames = false;
  } cases[] = {
      {".\\tools\\x.exe", "E:\\Launchor", "E:\\Launchor\\tools\\x.exe"},
      {"tools\\x.exe", "E:\\Launchor", "E:\\Launchor\\tools\\x.exe"},
      {"tools/sub/./x.exe", "E:\\Launchor", "E:\\Launchor\\tools\\sub\\x.exe"},
      {"..\\apps\\y.exe", "E:\\Launchor", "E:\\apps\\y.exe"},
      {"..\\..\\..\\y.exe", "E:\\Portable\\Launchor", "E:\\y.exe"},
      {"..\\..\\y.exe", "\\\\server\\share\\Launchor", "\\\\server\\share\\y.exe"},
      {"..\\y.exe", "E:", "E:\\y.exe"},
      {"  .\\x.exe\t", "E:\\Launchor", "E:\\Launchor\\x.exe"},
      {"tools\\", "E:\\Launchor", "E:\\Launchor\\tools"},
      {"\"..\\My Apps\\y.exe\"", "E:\\Launchor", "\"E:\\My Apps\\y.exe\""},
      {"\" .\\x.exe \"", "E:\\Launchor", "\"E:\\Launchor\\x.exe\""},
      // The system looks for a bare name on its path; a folder it looks for nowhere.
      {"notepad.exe", "E:\\Launchor", "notepad.exe"},
      {"notepad.exe ", "E:\\Launchor", "notepad.exe "},
      {"data", "E:\\Launchor", "E:\\Launchor\\data", true},
      {".", "E:\\Launchor", "E:\\Launchor", true},
      // Whole already, or not a path of this folder.
      {"C:\\Tools\\x.exe", "E:\\Launchor", "C:\\Tools\\x.exe"},
      {"C:x.exe", "E:\\Launchor", "C:x.exe"},
      {"C:tools\\x.exe", "E:\\Launchor", "C:tools\\x.exe"},
      {"\\\\server\\share\\x.exe", "E:\\Launchor", "\\\\server\\share\\x.exe"},
      {"\\tools\\x.exe", "E:\\Launchor", "\\tools\\x.exe"},
      {"\"C:\\My Apps\\x.exe\"", "E:\\Launchor", "\"C:\\My Apps\\x.exe\""},
      {"\".\\Unclosed\\x.exe", "E:\\Launchor", "\".\\Unclosed\\x.exe"},
      {"https://example.com/a/b", "E:\\Launchor", "https://example.com/a/b"},
      {"www.example.com/a", "E:\\Launchor", "www.example.com/a"},
      {"shell:startup", "E:\\Launchor", "shell:startup", true},
      {"", "E:\\Launchor", "", true},
      {".\\x.exe", "", ".\\x.exe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathFromFolder(c.path, c.folder, c.bareNames), c.whole)
        << "[" << c.path << "] from [" << c.folder << "]";
  }
}

TEST(TargetPaths, TheFolderOfAProgramHasNoClosingBackslash) {
  EXPECT_EQ(ProgramFolder("C:\\Tools\\Launchor.exe"), "C:\\Tools");
  EXPECT_EQ(ProgramFolder("E:\\Launchor.exe"), "E:");
  EXPECT_EQ(ProgramFolder("\\\\server\\share\\Launchor.exe"), "\\\\server\\share");
  EXPECT_EQ(ProgramFolder("Launchor.exe"), "");
}

TEST(TargetPaths, ARequestIsResolvedFieldByFieldAndTheLineKept) {
  FakeEnvironment environment{{"APPS", "D:\\Apps"}, {"X", "[WAIT]"}};
  const TargetPaths paths{environment, "E:\\Launchor"};
  const std::string line = "%Apps%\\..\\edit.exe [P] %APPS%\\a.txt %X% [MIN]";
  LaunchRequest request = ParseEntry(line);
  paths.Resolve(request);
  // A variable's value is text of its field: it never becomes a modifier.
  EXPECT_EQ(request.Target, "D:\\Apps\\..\\edit.exe");
  EXPECT_EQ(request.Parameters, "D:\\Apps\\a.txt [WAIT]");
  EXPECT_FALSE(request.WaitForExit);
  EXPECT_EQ(request.Show, WindowShow::Minimized);

  LaunchRequest subst = ParseEntry("[SUBST Q: %APPS%\\data]");
  paths.Resolve(subst);
  EXPECT_EQ(subst.SubstPath, "D:\\Apps\\data");
  subst = ParseEntry("[SUBST Q: data]");
  paths.Resolve(subst);
  EXPECT_EQ(subst.SubstPath, "E:\\Launchor\\data");
}

// A number that does not convert is kept as its error: the run raises it when it comes to start
// the entry, an arrangement only the place's, and a drive substitution reads neither.
TEST(TargetPaths, ARunsRequestKeepsTheErrorOfEachNumberThatDoesNotConvert) {
  struct Case {
    std::string line;
    bool badDelay, badPlace;
    std::int64_t delayAfter;
  } cases[] = {
      {"a.exe [DELAY 3] [AT 1,2,3,4]", false, false, 3},
      {"a.exe [DELAY -x] [AT 1,2,3,4]", true, false, 0},
      {"a.exe [DELAY 3] [AT 1,2]", false, true, 3},
      {"a.exe [DELAY -x] [AT 0,0,0,0]", true, true, 0},
      {"[SUBST Q: data] [DELAY -x] [AT 1,2]", false, false, 0},
  };
  FakeEnvironment environment;
  const TargetPaths paths{environment, "E:\\Launchor"};
  for (const Case& c : cases) {
    const LaunchRequest request = paths.Request(c.line);
    EXPECT_EQ(request.DelayError.has_value(), c.badDelay) << c.line;
    EXPECT_EQ(request.PlaceError.has_value(), c.badPlace) << c.line;
    EXPECT_EQ(request.DelayAfter, c.delayAfter) << c.line;
    EXPECT_EQ(request.Place.has_value(), !c.badPlace && !request.IsSubstitution) << c.line;
    if (c.badDelay || c.badPlace) {
      EXPECT_THROW(RaiseUnconverted(request), EConvertError);
    }
  }
  EXPECT_EQ(paths.Request("[SUBST Q: data]").SubstPath, "E:\\Launchor\\data");
}

// Launchor's folder is in its environment from the start, for entries and the programs they
// start; an entry that names it starts the same from any current folder.
TEST(TargetPaths, LaunchorsFolderIsAVariableOfItsOwnEnvironment) {
  fakes::ControllerFixture f;
  f.files.files[fakes::kTreeFile] = "Work\r\n\t%launchor_dir%\\tools\\x.exe\r\n\t.\\y.exe\r\n";
  EXPECT_EQ(f.StartUp("Launchor.exe -e Work"), 0);
  EXPECT_EQ(f.environment.Variable("LAUNCHOR_DIR"), "C:\\Tools");
  EXPECT_EQ(fakes::Started(f.log),
            (std::vector<std::string>{"C:\\Tools\\tools\\x.exe", "C:\\Tools\\y.exe"}));
}

}  // namespace
}  // namespace launchor
