#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/controller_fixture.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_environment.hpp"
#include "launch/dry_run.hpp"

namespace launchor {
namespace {

using Lines = std::vector<std::string>;

constexpr std::uint32_t kOwn = 1;
constexpr std::uint32_t kEditor = 10;  // C:\Tools\edit.exe, one window running

struct DryRunFixture {
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeDesktop desktop{pump, clock};
  fakes::FakeEnvironment environment{{"TOOLS", "C:\\Tools"}};
  TargetPaths paths{environment, "E:\\Launchor"};

  DryRunFixture() {
    desktop.ownProcess = kOwn;
    desktop.programs = {{kOwn, "E:\\Launchor\\Launchor.exe"}, {kEditor, "C:\\Tools\\edit.exe"}};
    desktop.windows.push_back({{0x10, kEditor}, {{{10, 10, 410, 310}, WindowShow::Normal}}, ""});
  }
  std::string One(const std::string& entry) { return DryRunLines({entry}, paths, desktop).at(0); }
};

TEST(DryRun, EachEntryIsOneLineOfWhatItsStartWouldDo) {
  struct Case {
    std::string entry, told;
  } cases[] = {
      {"%tools%\\edit.exe [P] %TOOLS%\\a.txt -x",
       "1  program  \"C:\\Tools\\edit.exe\"  parameters \"C:\\Tools\\a.txt -x\"  folder "
       "\"C:\\Tools\""},
      {".\\docs\\notes.txt",
       "1  document  \"E:\\Launchor\\docs\\notes.txt\"  folder \"E:\\Launchor\\docs\""},
      {"\"..\\My Apps\\y.exe\"", "1  program  \"E:\\My Apps\\y.exe\"  folder \"E:\\My Apps\""},
      {"notepad.exe", "1  program  \"notepad.exe\"  folder (current)"},
      {"https://example.com/a?q=1%202 [MAX]",
       "1  address  \"https://example.com/a?q=1%202\"  [MAX]"},
      {"app.exe [WAIT]", "1  program  \"app.exe\"  folder (current)  [WAIT]"},
      {"app.exe [DELAY 5]", "1  program  \"app.exe\"  folder (current)  [DELAY 5]"},
      {"app.exe [DELAY -5]", "1  program  \"app.exe\"  folder (current)  [DELAY -5]"},
      // Only digits and a leading minus are read; no digit is a second before the start.
      {"app.exe [DELAY 1.5]", "1  program  \"app.exe\"  folder (current)  [DELAY 15]"},
      {"app.exe [DELAY x]", "1  program  \"app.exe\"  folder (current)  [DELAY -1]"},
      {"app.exe [DELAY 0]", "1  program  \"app.exe\"  folder (current)"},
      // A waited start has had its time: no pause follows it, one before it still comes.
      {"app.exe [WAIT] [DELAY 3]", "1  program  \"app.exe\"  folder (current)  [WAIT]"},
      {"app.exe [WAIT] [DELAY -3]",
       "1  program  \"app.exe\"  folder (current)  [WAIT]  [DELAY -3]"},
      {"app.exe [MIN]", "1  program  \"app.exe\"  folder (current)  [MIN]"},
      {"app.exe [AT 1,2,300,400] [ADMIN]",
       "1  program  \"app.exe\"  folder (current)  [AT 1,2,300,400]  [ADMIN]"},
      {"app.exe +T", "1  program  \"app.exe\"  folder (current)  +T"},
      // A running window taken: it is placed, nothing starts, so nothing waits or asks to elevate.
      {"C:\\Tools\\edit.exe [REUSE] [WAIT] [ADMIN] [DELAY 2] [AT 0,0,800,600]",
       "1  program  \"C:\\Tools\\edit.exe\"  folder \"C:\\Tools\"  [DELAY 2]  [AT 0,0,800,600]  "
       "[REUSE] takes a running window"},
      {"C:\\Other\\edit.exe [REUSE] [WAIT]",
       "1  program  \"C:\\Other\\edit.exe\"  folder \"C:\\Other\"  [WAIT]  [REUSE] no window to "
       "take: starts"},
      {"[SUBST Q: %TOOLS%\\data]", "1  drive  \"Q:\"  folder \"C:\\Tools\\data\""},
      {"[SUBST Q: data] +T", "1  drive  \"Q:\"  folder \"E:\\Launchor\\data\"  +T"},
      {"[SUBST] app.exe", "1  nothing  \"[SUBST]\" names no drive"},
      {" [DELAY 5]", "1  bad  \"\"  why \"it names nothing to start\""},
      {"app.exe [DELAY -x]",
       "1  bad  \"app.exe [DELAY -x]\"  why \"'-' is not a valid integer value\"  the run stops "
       "here"},
      {"app.exe [AT 1,2]",
       "1  bad  \"app.exe [AT 1,2]\"  why \"'1,2' is not a window place: x,y,width,height\"  the "
       "run stops here"},
  };
  for (const Case& c : cases) {
    DryRunFixture f;
    EXPECT_EQ(f.One(c.entry), c.told) << c.entry;
    // Nothing is placed, nothing is brought to the front.
    EXPECT_TRUE(f.desktop.placed.empty());
    EXPECT_TRUE(f.desktop.broughtToFront.empty());
  }
}

TEST(DryRun, LinesFollowTheRunsOrderAndSayWhereItStops) {
  DryRunFixture f;
  EXPECT_EQ(DryRunLines({"edit.exe [REUSE]", "edit.exe [REUSE]", "a.exe [DELAY -]", "b.exe",
                         "c.exe [AT x]"},
                        f.paths, f.desktop),
            (Lines{"1  program  \"edit.exe\"  folder (current)  [REUSE] takes a running window",
                   "2  program  \"edit.exe\"  folder (current)  [REUSE] no window to take: starts",
                   "3  bad  \"a.exe [DELAY -]\"  why \"'-' is not a valid integer value\"  the run "
                   "stops here",
                   "4  program  \"b.exe\"  folder (current)  (not reached: the run stops at 3)",
                   "5  bad  \"c.exe [AT x]\"  why \"'x' is not a window place: x,y,width,height\"  "
                   "(not reached: the run stops at 3)"}));
}

// -n reads the group as -e does, and gives its lines as a script's answer: it starts nothing,
// saves nothing, takes no lock and shows no tray icon.
TEST(DryRun, TheSwitchTellsAGroupsRunOnTheStandardOutput) {
  fakes::ControllerFixture f;
  f.files.files[fakes::kTreeFile] =
      "Work\r\n\t%LAUNCHOR_DIR%\\tools\\x.exe [WAIT]\r\n\t[SUBST Q: .]\r\nOther\r\n\ty.exe\r\n";
  f.streams.output = StreamTarget::Redirected;
  EXPECT_EQ(f.StartUp("Launchor.exe -n work"), 0);
  EXPECT_EQ(f.streams.Output(),
            "1  program  \"C:\\Tools\\tools\\x.exe\"  folder \"C:\\Tools\\tools\"  [WAIT]\r\n"
            "2  drive  \"Q:\"  folder \"C:\\Tools\"\r\n");
  EXPECT_TRUE(f.log.empty());  // nothing started, no drive defined
  EXPECT_TRUE(f.windows.boxes.empty());
  EXPECT_EQ(f.files.files.size(), 1u);  // nothing saved
  EXPECT_EQ(f.instances.claimed, "");   // no lock: an interactive copy may run meanwhile

  // Started from a shortcut, with no stream to write to: the lines are shown in a box.
  fakes::ControllerFixture boxed;
  boxed.files.files[fakes::kTreeFile] = "Work\r\n\tx.exe [MIN]\r\n";
  EXPECT_EQ(boxed.StartUp("Launchor.exe -n Work"), 0);
  EXPECT_EQ(boxed.Boxes(), (Lines{"1  program  \"x.exe\"  folder (current)  [MIN]"}));

  fakes::ControllerFixture unknown;
  unknown.files.files[fakes::kTreeFile] = "Work\r\n\tx.exe\r\n";
  unknown.streams.output = StreamTarget::Redirected;
  unknown.streams.error = StreamTarget::Redirected;
  EXPECT_EQ(unknown.StartUp("Launchor.exe -n Play"), 1);
  EXPECT_EQ(unknown.streams.Output(), "");
  EXPECT_NE(unknown.streams.Error().find("Play was not found !"), std::string::npos);

  fakes::ControllerFixture refused;
  refused.files.files[fakes::kTreeFile] = "Work\r\n\tx.exe\r\n";
  refused.streams.output = StreamTarget::Redirected;
  refused.streams.refuses = true;
  EXPECT_EQ(refused.StartUp("Launchor.exe -n Work"), 1);
}

}  // namespace
}  // namespace launchor
