#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_desktop.hpp"
#include "fakes/fake_platform.hpp"
#include "launch/window_placer.hpp"

namespace launchor {
namespace {

using fakes::FakeDesktop;

// Two monitors side by side: the primary one, its taskbar at the top, and one of 150% to its
// left.
const std::vector<MonitorInfo> kTwoMonitors = {
    {{0, 0, 1920, 1080}, {0, 40, 1920, 1080}, 96, true},
    {{-2560, 0, 0, 1440}, {-2560, 0, 0, 1400}, 144, false},
};

TEST(WindowPlaces, FitToTheMonitorsPresent) {
  struct Case {
    const char* what;
    PixelRect place;  // workspace coordinates: from the primary work area's corner (0,40)
    PixelRect fitted;
    const char* monitor;  // "primary", "left" or none
  } cases[] = {
      {"on the primary", {100, 100, 900, 700}, {100, 100, 900, 700}, "primary"},
      {"on the left one", {-2000, 0, -1000, 800}, {-2000, 0, -1000, 800}, "left"},
      {"mostly on the left one", {-500, 0, 100, 400}, {-500, 0, 100, 400}, "left"},
      {"below every monitor", {0, 1500, 800, 2100}, {560, 220, 1360, 820}, nullptr},
      {"right of every monitor", {2000, 0, 2800, 600}, {560, 220, 1360, 820}, nullptr},
      {"gone and larger than the primary", {5000, 0, 9000, 3000}, {0, 0, 1920, 1040}, nullptr},
      // The workspace starts below the taskbar: y -40 is the screen's top edge.
      {"touching the top edge", {0, -40, 10, -39}, {0, -40, 10, -39}, "primary"},
      {"just above the screen", {0, -50, 10, -40}, {955, 515, 965, 525}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FitToMonitors(c.place, kTwoMonitors), c.fitted);
    const MonitorInfo* monitor = MonitorOf(c.place, kTwoMonitors);
    const std::string name = monitor == nullptr ? "" : monitor->primary ? "primary" : "left";
    EXPECT_EQ(name, c.monitor ? c.monitor : "");
  }
  // No monitor known: the place is kept as asked.
  EXPECT_EQ(FitToMonitors({5000, 0, 5100, 100}, {}), (PixelRect{5000, 0, 5100, 100}));
}

TEST(WindowPlaces, AMoveToAMonitorOfAnotherDpiTakesTwoPasses) {
  const PixelRect primary{100, 100, 900, 700};
  const PixelRect left{-2000, 0, -1000, 800};
  EXPECT_EQ(PlacementPasses(primary, primary, kTwoMonitors), 1);
  EXPECT_EQ(PlacementPasses(primary, left, kTwoMonitors), 2);
  EXPECT_EQ(PlacementPasses(left, primary, kTwoMonitors), 2);
  EXPECT_EQ(PlacementPasses({5000, 0, 5100, 100}, left, kTwoMonitors), 1);
}

constexpr NativeHandle kProcess = 0x700;
constexpr std::uint32_t kPid = 42;
const std::string kProgram = "C:\\Tools\\app.exe";
const WindowPlacement kWhereItOpens{{10, 10, 410, 310}, WindowShow::Normal};
const PixelRect kAsked{200, 100, 1000, 700};

// The placer over a fake desktop on one monitor, a program started as process 42.
struct PlacerFixture {
  FakeDesktop desktop;
  fakes::FakeClock clock;
  WindowPlacer placer{desktop, clock};

  PlacerFixture() {
    desktop.processes[kProcess] = kPid;
    desktop.programs[kPid] = kProgram;
  }
  void Watch(WindowAsk ask = {kAsked, WindowShow::Normal}) {
    placer.Watch(kProcess, "app.exe", ask);
  }
  // Polls as the timer does, until the clock reaches the time.
  void PollUntil(std::uint32_t at) {
    while (clock.now < at) {
      clock.now += kPollMilliseconds;
      if (desktop.poll) desktop.poll();
    }
  }
};

TEST(WindowPlacer, PlacesTheFirstWindowWhenItAppearsAndLetsGoAfterItSettled) {
  PlacerFixture f;
  f.Watch();
  EXPECT_TRUE(f.placer.Pending());
  EXPECT_EQ(f.desktop.pollStarts, 1);
  f.PollUntil(300);
  EXPECT_TRUE(f.desktop.placed.empty());
  // A tool window, an owned one and one of no size are not the program's window.
  f.desktop.Show(0x10, kPid, kWhereItOpens);
  f.desktop.windows.front().facts.toolWindow = true;
  f.desktop.Show(0x11, kPid, kWhereItOpens);
  f.desktop.windows.front().facts.owned = true;
  f.desktop.Show(0x12, kPid, {{10, 10, 10, 310}, WindowShow::Normal});
  f.desktop.Show(0x20, 7, kWhereItOpens);  // another program's
  f.PollUntil(400);
  EXPECT_TRUE(f.desktop.placed.empty());
  f.desktop.Show(0x13, kPid, kWhereItOpens);
  f.PollUntil(400 + kPollMilliseconds);
  const std::uint32_t placedAt = f.clock.now;
  ASSERT_EQ(f.desktop.placed.size(), 1u);
  EXPECT_EQ(f.desktop.placed[0].first, 0x13u);
  EXPECT_EQ(f.desktop.placed[0].second, (WindowPlacement{kAsked, WindowShow::Normal}));
  // Watched while it settles, then let go: the timer stops.
  f.PollUntil(placedAt + kSettleMilliseconds - kPollMilliseconds);
  EXPECT_TRUE(f.placer.Pending());
  f.PollUntil(placedAt + kSettleMilliseconds);
  EXPECT_FALSE(f.placer.Pending());
  EXPECT_EQ(f.desktop.placed.size(), 1u);
  EXPECT_FALSE(f.desktop.poll);
}

TEST(WindowPlacer, PlacesOnceMoreWhenTheProgramMovesItsWindowRightAfter) {
  PlacerFixture f;
  f.Watch({kAsked, WindowShow::Maximized});
  f.desktop.Show(0x13, kPid, kWhereItOpens);
  f.PollUntil(20);
  ASSERT_EQ(f.desktop.placed.size(), 1u);
  // The program puts its window back where it was last, twice: the second time it keeps it.
  int moves = 0;
  f.clock.now += 200;
  f.desktop.Find(0x13)->facts.placement = kWhereItOpens;
  f.desktop.onPlaced = [&](NativeHandle window) {
    if (++moves == 1) f.desktop.Find(window)->facts.placement = kWhereItOpens;
  };
  f.PollUntil(5000);
  ASSERT_EQ(f.desktop.placed.size(), 2u);
  EXPECT_EQ(f.desktop.placed[1].second, (WindowPlacement{kAsked, WindowShow::Maximized}));
  EXPECT_FALSE(f.placer.Pending());
}

TEST(WindowPlacer, APlacementThatTakesEffectLateIsNotMadeAgain) {
  struct Case {
    const char* what;
    std::uint32_t takesEffectAt;  // after the placement; 0: never
    std::size_t placements;
  } cases[] = {
      {"at once", 1, 1},
      {"held up a while by the program", kConfirmMilliseconds - 2 * kPollMilliseconds, 1},
      {"held up too long", kConfirmMilliseconds + 2 * kPollMilliseconds, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacerFixture f;
    f.Watch();
    f.desktop.Show(0x13, kPid, kWhereItOpens);
    // The placement goes to the window's thread and takes effect later.
    std::optional<std::pair<std::uint32_t, WindowPlacement>> pending;
    f.desktop.onPlaced = [&](NativeHandle window) {
      pending.emplace(f.clock.now + c.takesEffectAt, f.desktop.Find(window)->facts.placement);
      f.desktop.Find(window)->facts.placement = kWhereItOpens;
    };
    while (f.placer.Pending()) {
      f.clock.now += kPollMilliseconds;
      if (pending && f.clock.now >= pending->first) {
        f.desktop.Find(0x13)->facts.placement = pending->second;
        pending.reset();
      }
      f.desktop.poll();
    }
    EXPECT_EQ(f.desktop.placed.size(), c.placements);
  }
}

TEST(WindowPlacer, AWindowThatNeverComesIsWaitedForTenSeconds) {
  PlacerFixture f;
  f.Watch();
  f.PollUntil(kWindowWaitMilliseconds - kPollMilliseconds);
  EXPECT_TRUE(f.placer.Pending());
  f.PollUntil(kWindowWaitMilliseconds);
  EXPECT_FALSE(f.placer.Pending());
  EXPECT_TRUE(f.desktop.placed.empty());
}

TEST(WindowPlacer, AShowAloneKeepsThePlaceTheWindowOpensAt) {
  PlacerFixture f;
  f.Watch({std::nullopt, WindowShow::Minimized});
  f.desktop.Show(0x13, kPid, kWhereItOpens);
  f.PollUntil(20);
  ASSERT_EQ(f.desktop.placed.size(), 1u);
  EXPECT_EQ(f.desktop.placed[0].second,
            (WindowPlacement{kWhereItOpens.normal, WindowShow::Minimized}));
  // One that opens as asked is left alone.
  PlacerFixture g;
  g.Watch({std::nullopt, WindowShow::Maximized});
  g.desktop.Show(0x13, kPid, {kWhereItOpens.normal, WindowShow::Maximized});
  g.PollUntil(kSettleMilliseconds + 40);
  EXPECT_TRUE(g.desktop.placed.empty());
  EXPECT_FALSE(g.placer.Pending());
}

// The started process is held while its window is awaited or watched: a program that hands over
// ends at once, and its number, given to another process meanwhile, would pass that process's
// windows for its own. It is let go when the watch ends, however it ends.
TEST(WindowPlacer, AStartedProcessIsHeldWhileItsWatchLasts) {
  struct Case {
    const char* what;
    bool window;
    std::uint32_t until;
    bool held;
  } cases[] = {
      {"its window awaited", false, kWindowWaitMilliseconds - 100, true},
      {"its window never came", false, kWindowWaitMilliseconds + 100, false},
      {"its window watched once placed", true, kSettleMilliseconds - 100, true},
      {"its window settled", true, kSettleMilliseconds + 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacerFixture f;
    f.Watch();
    if (c.window) f.desktop.Show(0x30, kPid, kWhereItOpens);
    f.PollUntil(c.until);
    ASSERT_EQ(f.desktop.kept.size(), c.held ? 1u : 0u);
    if (c.held) {
      EXPECT_EQ(f.desktop.kept[0].second, kProcess);
    }
  }
  // The program ends while the window is still awaited.
  FakeDesktop desktop;
  desktop.processes[kProcess] = kPid;
  {
    fakes::FakeClock clock;
    WindowPlacer placer{desktop, clock};
    placer.Watch(kProcess, "app.exe", {kAsked, WindowShow::Normal});
    EXPECT_EQ(desktop.kept.size(), 1u);
  }
  EXPECT_TRUE(desktop.kept.empty());
  // Nothing can look at the desktop: nothing is awaited, and nothing held.
  PlacerFixture f;
  f.desktop.refusesPolling = true;
  f.Watch();
  EXPECT_FALSE(f.placer.Pending());
  EXPECT_TRUE(f.desktop.kept.empty());
}

TEST(WindowPlacer, AProgramThatHandsOverIsKnownByItsPath) {
  struct Case {
    const char* what;
    NativeHandle process;  // 0: the shell gave none
    bool shownBefore;      // the program's window was there before the start
    bool placed;
    bool running = false;  // the started process is still running
  } cases[] = {
      {"another process of the program", kProcess, false, true},
      {"a start that gave no process", 0, false, true},
      {"a window that was there before", kProcess, true, false},
      {"another process while the started one runs", kProcess, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacerFixture f;
    f.desktop.programFor["app.exe"] = "c:\\tools\\APP.EXE";
    if (!c.running) {
      f.desktop.programs[kPid] = "";  // the started process handed over and ended at once
      f.desktop.endedProcesses.push_back(kPid);
    }
    f.desktop.programs[99] = kProgram;
    if (c.shownBefore) f.desktop.Show(0x30, 99, kWhereItOpens);
    f.placer.Watch(c.process, "app.exe", {kAsked, WindowShow::Normal});
    if (!c.shownBefore) f.desktop.Show(0x30, 99, kWhereItOpens);
    // No Launchor's windows are ever the program's: this one's, and the tray copy's.
    f.desktop.programs[f.desktop.ownProcess] = "C:\\Tools\\Launchor.exe";
    f.desktop.Show(0x31, f.desktop.ownProcess, kWhereItOpens);
    f.desktop.programs[98] = kProgram;
    f.desktop.launchorProcesses = {98};
    f.desktop.Show(0x32, 98, kWhereItOpens);
    f.PollUntil(200);
    EXPECT_EQ(f.desktop.placed.size(), c.placed ? 1u : 0u);
    if (c.placed && !f.desktop.placed.empty()) {
      EXPECT_EQ(f.desktop.placed[0].first, 0x30u);
    }
  }
}

TEST(WindowPlacer, TwoCopiesOfOneProgramEachTakeTheirOwnWindow) {
  PlacerFixture f;
  const PixelRect second{500, 500, 700, 700};
  f.desktop.processes[0x701] = 43;
  f.desktop.programs[43] = kProgram;
  f.Watch();
  f.placer.Watch(0x701, "app.exe", {second, WindowShow::Normal});
  // The second copy shows first; the first copy's window comes later.
  f.desktop.Show(0x14, 43, kWhereItOpens);
  f.PollUntil(100);
  f.desktop.Show(0x13, kPid, kWhereItOpens);
  f.PollUntil(200);
  ASSERT_EQ(f.desktop.placed.size(), 2u);
  EXPECT_EQ(f.desktop.placed[0], std::make_pair(NativeHandle{0x14}, WindowPlacement{second}));
  EXPECT_EQ(f.desktop.placed[1], std::make_pair(NativeHandle{0x13}, WindowPlacement{kAsked}));
  // A third start that hands over to a running copy and ends takes the copy's next window, never
  // one that was there before.
  f.PollUntil(200 + kSettleMilliseconds);
  f.desktop.processes[0x702] = 44;
  f.desktop.endedProcesses.push_back(44);
  f.desktop.programFor["app.exe"] = kProgram;
  f.placer.Watch(0x702, "app.exe", {kAsked, WindowShow::Maximized});
  f.PollUntil(300 + kSettleMilliseconds);
  EXPECT_EQ(f.desktop.placed.size(), 2u);
  f.desktop.Show(0x15, 43, kWhereItOpens);
  f.PollUntil(400 + kSettleMilliseconds);
  ASSERT_EQ(f.desktop.placed.size(), 3u);
  EXPECT_EQ(f.desktop.placed[2].first, 0x15u);
}

TEST(WindowPlacer, AStartDuringAPlacementIsWatchedToo) {
  PlacerFixture f;
  f.Watch();
  f.desktop.onPlaced = [&](NativeHandle) {
    f.desktop.onPlaced = nullptr;
    f.desktop.processes[0x701] = 43;
    f.placer.Watch(0x701, "b.exe", {kAsked, WindowShow::Normal});
  };
  f.desktop.Show(0x13, kPid, kWhereItOpens);
  f.PollUntil(20);
  f.desktop.Show(0x14, 43, kWhereItOpens);
  f.PollUntil(40);
  ASSERT_EQ(f.desktop.placed.size(), 2u);
  EXPECT_EQ(f.desktop.placed[1].first, 0x14u);
}

TEST(WindowPlacer, AWindowMovedToAMonitorOfAnotherDpiIsPlacedTwice) {
  PlacerFixture f;
  f.desktop.monitors = kTwoMonitors;
  f.placer.Watch(kProcess, "app.exe", {PixelRect{-2000, 0, -1000, 800}, WindowShow::Normal});
  f.desktop.Show(0x13, kPid, kWhereItOpens);
  f.PollUntil(20);
  EXPECT_EQ(f.desktop.placed.size(), 2u);
}

}  // namespace
}  // namespace launchor
