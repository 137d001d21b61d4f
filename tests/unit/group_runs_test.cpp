/*
 * Runs whole groups and list files through the program on fake services, and checks where the
 * started windows end up and when a run may end. A test puts the tree or list text into the fake
 * files, schedules windows on the fake pump and starts the run; the fixture's clock, log, boxes
 * and list of placed windows then tell what happened. Windows have to be scheduled before the run,
 * because the clock moves on while the run waits for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/controller_fixture.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_platform.hpp"
#include "launch/window_placer.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::kTreeFile;

// Two monitors side by side: the primary one, its taskbar at the top, and one of 150% to its
// left.
const std::vector<MonitorInfo> kTwoMonitors = {
    {{0, 0, 1920, 1080}, {0, 40, 1920, 1080}, 96, true},
    {{-2560, 0, 0, 1440}, {-2560, 0, 0, 1400}, 144, false},
};
// Differs from each place the entries below ask for, so a window that opens here has to be moved.
const WindowPlacement kWhereItOpens{{10, 10, 410, 310}, WindowShow::Normal};

TEST(GroupRuns, FailuresSayWhatFailedAndTheRunGoesOn) {
  ControllerFixture f;
  f.devices.defineResult = false;
  // Flips the shell's result at each start: the first start gets 2, a failure, and the second 42,
  // a success. The list of started files below holds both, as it counts attempts.
  f.shell.onStart = [&f] { f.shell.executeResult = f.shell.executeResult == 2 ? 42 : 2; };
  f.program.RunEntryLines({"[SUBST Q: C:\\Data\\Mail]", "gone.exe [P] -x", "mail.exe"});
  EXPECT_EQ(f.Boxes(),
            (std::vector<std::string>{"Drive Q: could not be substituted for C:\\Data\\Mail !",
                                      "gone.exe [P] -x could not be executed !"}));
  EXPECT_EQ(fakes::Started(f.log), (std::vector<std::string>{"gone.exe", "mail.exe"}));
}

// The started program shows its window once the clock reaches the time.
void ShowWindowAt(ControllerFixture& f, std::uint32_t at, NativeHandle process,
                  std::uint32_t processId, NativeHandle window) {
  // The process id is known at once and the window comes later; the shared id ties the window to
  // the started process.
  f.desktop.processes[process] = processId;
  f.pump.Post(at, [&f, processId, window] { f.desktop.Show(window, processId, kWhereItOpens); });
}

TEST(CommandLineRun, EndsOnceItsWindowsArePlacedOrWaitedForLongEnough) {
  struct Case {
    const char* what;
    std::string group;
    bool windowComes;
    std::uint32_t endsBy;  // the fake clock when StartUp returned, at most
    // Together with endsBy this brackets the end: a window shown at 500 gives 500 plus the
    // settling time, with 100 ms to spare, and 0 in both means that the run did not wait.
    std::uint32_t endsAfter;
    bool refusesPolling = false;
  } cases[] = {
      {"a window placed and settled", "Work\r\n\ta.exe [AT 1,2,300,200]\r\n", true,
       500 + kSettleMilliseconds + 100, 500 + kSettleMilliseconds},
      {"a window that never comes", "Work\r\n\ta.exe [MAX]\r\n", false,
       kWindowWaitMilliseconds + 100, kWindowWaitMilliseconds},
      {"nothing to place", "Work\r\n\ta.exe\r\n", true, 0, 0},
      // Nothing would ever look: the run does not wait for what it cannot see.
      {"a desktop that cannot be polled", "Work\r\n\ta.exe [AT 1,2,300,200]\r\n", true, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerFixture f;
    f.desktop.refusesPolling = c.refusesPolling;
    f.files.files[kTreeFile] = c.group;
    if (c.windowComes) ShowWindowAt(f, 500, 0x700, 42, 0x13);
    EXPECT_EQ(f.program.StartUp("Launchor.exe -e Work"), 0);
    EXPECT_LE(f.clock.now, c.endsBy);
    EXPECT_GE(f.clock.now, c.endsAfter);
    // A zero endsBy marks the cases whose run is over before the window would show, so they have
    // no placement to check.
    if (c.windowComes && c.endsBy > 0) {
      ASSERT_EQ(f.desktop.placed.size(), 1u);
      // [AT 1,2,300,200] gives left, top, width and height: the right edge is 1 + 300 = 301 and
      // the bottom 2 + 200 = 202.
      EXPECT_EQ(f.desktop.placed[0].second.normal, (PixelRect{1, 2, 301, 202}));
    }
    EXPECT_TRUE(f.Boxes().empty());
  }
}

TEST(CommandLineRun, AProgramIsToldItsPlaceAtItsStartAndPlacedOnlyWhereItOpensElsewhere) {
  struct Case {
    const char* what;
    PixelRect opens;  // where the program's window opens, in workspace coordinates
    // Whether a move must follow. With a taskbar of 40 at the top, the screen rows 2 to 202 are
    // -38 to 162 in the workspace, so the second window opens 40 above its place.
    bool placed;
  } cases[] = {
      {"the place it was told", {1, 2, 301, 202}, false},
      // Told in screen coordinates, and the taskbar at the screen's top moves the workspace.
      {"below the taskbar", {1, -38, 301, 162}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerFixture f;
    f.desktop.monitors = kTwoMonitors;
    f.files.files[kTreeFile] =
        "Work\r\n\tC:\\Tools\\app.exe [AT 1,2,300,200] [MAX]\r\n\tC:\\Tools\\app.exe [MIN]\r\n";
    f.desktop.processes[0x700] = 42;
    f.pump.Post(500, [&f, &c] { f.desktop.Show(0x13, 42, {c.opens, WindowShow::Maximized}); });
    EXPECT_EQ(f.program.StartUp("Launchor.exe -e Work"), 0);
    // The entry's place; a start with no place is told none.
    std::vector<std::string> starts;
    for (const std::string& call : f.log) {
      if (call.starts_with("StartTargetAs")) starts.push_back(call);
    }
    EXPECT_EQ(starts, (std::vector<std::string>{
                          "StartTargetAs owner=0 verb=[] file=[C:\\Tools\\app.exe] params=[] "
                          "dir=[C:\\Tools] show=3 window=[1,2,301,202]",
                          "StartTargetAs owner=0 verb=[] file=[C:\\Tools\\app.exe] params=[] "
                          "dir=[C:\\Tools] show=7"}));
    ASSERT_EQ(f.desktop.placed.size(), c.placed ? 1u : 0u);
    if (c.placed) {
      EXPECT_EQ(f.desktop.placed[0].second,
                (WindowPlacement{{1, 2, 301, 202}, WindowShow::Maximized}));
    }
  }
}

TEST(CommandLineRun, AGroupOfThreeWhoseMiddleOneShowsNothingPlacesTheOtherTwo) {
  ControllerFixture f;
  f.files.files[kTreeFile] =
      "Work\r\n\ta.exe [AT 0,0,100,100]\r\n\tb.exe [AT 100,0,100,100]\r\n"
      "\tc.exe [AT 200,0,100,100] [MIN]\r\n";
  // The process of b.exe is known but shows no window, so the run waits for it up to the limit.
  f.desktop.processes[0x701] = 43;
  ShowWindowAt(f, 300, 0x700, 42, 0x13);
  ShowWindowAt(f, 900, 0x702, 44, 0x15);
  EXPECT_EQ(f.program.StartUp("Launchor.exe -e Work"), 0);
  ASSERT_EQ(f.desktop.placed.size(), 2u);
  EXPECT_EQ(f.desktop.placed[0].first, 0x13u);
  EXPECT_EQ(f.desktop.placed[1].first, 0x15u);
  EXPECT_EQ(f.desktop.placed[1].second,
            (WindowPlacement{{200, 0, 300, 100}, WindowShow::Minimized}));
  // The limit counts once for the group: the two placed windows neither end the wait for the third
  // nor lengthen it.
  EXPECT_GE(f.clock.now, kWindowWaitMilliseconds);
  EXPECT_LE(f.clock.now, kWindowWaitMilliseconds + 100);
}

TEST(CommandLineRun, AListFileWaitsForItsWindowsToo) {
  ControllerFixture f;
  f.files.files["list.txt"] = "d.exe [AT 5,5,50,50]\r\n";
  ShowWindowAt(f, 400, 0x700, 42, 0x13);
  EXPECT_EQ(f.program.StartUp("Launchor.exe list.txt"), 0);
  EXPECT_EQ(f.desktop.placed.size(), 1u);
  EXPECT_GE(f.clock.now, 400 + kSettleMilliseconds);
}

TEST(CommandLineRun, APlusTRunFromTheTrayEndsTheProgramOnceItsWindowIsPlaced) {
  ControllerFixture f;
  StartInteractive(f, "Work\r\n\ta.exe [AT 1,2,300,200] +T\r\n", "-m");
  ShowWindowAt(f, 500, 0x700, 42, 0x13);
  f.program.RunTrayGroup("Work");
  // The window appears only at 500, so ending the program right after the start would leave this
  // list empty.
  EXPECT_EQ(f.desktop.placed.size(), 1u);
  EXPECT_TRUE(f.application.Terminated());
}

}  // namespace
}  // namespace launchor
