#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/controller_fixture.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_environment.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_run_context.hpp"
#include "launch/launcher.hpp"
#include "launch/running_windows.hpp"
#include "launch/window_placer.hpp"

namespace launchor {
namespace {

using fakes::CallLog;
using fakes::FakeDesktop;

constexpr std::uint32_t kOwn = 1;
constexpr std::uint32_t kApp = 10;       // C:\Tools\app.exe
constexpr std::uint32_t kOtherApp = 11;  // C:\Other\app.exe
constexpr std::uint32_t kExplorer = 12;  // the shell, and the folders' windows
const WindowPlacement kWhereItStands{{10, 10, 410, 310}, WindowShow::Normal};

int Starts(const CallLog& log) {
  int starts = 0;
  for (const std::string& call : log) {
    if (call.starts_with("OpenTarget") || call.starts_with("StartTarget")) ++starts;
  }
  return starts;
}

// The launcher of one run over a desktop where programs run already.
struct ReuseFixture {
  CallLog log;
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeShell shell{log};
  fakes::FakeDosDevices devices{log};
  FakeDesktop desktop{pump, clock};
  WindowPlacer placer{desktop, clock};
  WindowClaims claims{desktop};
  fakes::FakeRunContext run{log};
  fakes::FakeEnvironment environment;
  TargetPaths paths{environment, "C:\\Tools"};
  Launcher launcher{{shell, clock, pump, devices, paths, &placer, &desktop, &claims}, run};

  ReuseFixture() {
    desktop.ownProcess = kOwn;
    desktop.programs = {{kOwn, "C:\\Tools\\Launchor.exe"},
                        {kApp, "C:\\Tools\\app.exe"},
                        {kOtherApp, "C:\\Other\\app.exe"},
                        {kExplorer, "C:\\Windows\\explorer.exe"}};
  }
  // Behind the windows that show already.
  void ShowBehind(NativeHandle window, std::uint32_t processId,
                  WindowPlacement placement = kWhereItStands) {
    desktop.windows.push_back({{window, processId}, {placement}, ""});
  }
  // The window the line took: placed, or brought to the front; 0 when it took none.
  NativeHandle Execute(const std::string& line) {
    const std::size_t placed = desktop.placed.size();
    const std::size_t brought = desktop.broughtToFront.size();
    launcher.ExecuteEntry(line);
    if (desktop.placed.size() > placed) return desktop.placed.back().first;
    if (desktop.broughtToFront.size() > brought) return desktop.broughtToFront.back();
    return 0;
  }
  // Time passes, the desktop's timer and the pump's events with it.
  void Pass(std::uint32_t milliseconds) {
    for (const std::uint32_t end = clock.now + milliseconds; clock.now < end;) {
      clock.now += kPollMilliseconds;
      pump.ProcessMessages();
    }
  }
};

TEST(Reuse, TakesOnlyAWindowOfTheLinesOwnProgram) {
  enum Kind { Plain, Tool, Owned, Cloaked, Shell };
  struct Shown {
    NativeHandle window;
    std::uint32_t processId;
    Kind kind = Plain;
  };
  struct Case {
    const char* what;
    std::string line;
    std::vector<Shown> windows;  // front first
    NativeHandle taken;          // 0: the line starts
    const char* start = "";      // how it starts, when it does
  } cases[] = {
      {"by its full path", "C:\\Tools\\app.exe [REUSE]", {{0x10, kApp}}, 0x10},
      {"by its full path, case folded", "c:\\TOOLS\\App.Exe [reuse]", {{0x10, kApp}}, 0x10},
      {"in quotes", "\"C:\\Tools\\app.exe\" [REUSE]", {{0x10, kApp}}, 0x10},
      {"by a bare name, from any folder", "app.exe [REUSE]", {{0x11, kOtherApp}}, 0x11},
      {"a bare name: the front one", "app.exe [REUSE]", {{0x11, kOtherApp}, {0x10, kApp}}, 0x11},
      {"not another folder's program of that name",
       "C:\\Tools\\app.exe [REUSE]",
       {{0x11, kOtherApp}},
       0,
       "StartTargetAs"},
      {"not a cloaked window", "app.exe [REUSE]", {{0x10, kApp, Cloaked}}, 0, "StartTargetAs"},
      {"not a tool window", "app.exe [REUSE]", {{0x10, kApp, Tool}}, 0, "StartTargetAs"},
      {"not an owned window", "app.exe [REUSE]", {{0x10, kApp, Owned}}, 0, "StartTargetAs"},
      {"the next one behind those it may not take",
       "app.exe [REUSE]",
       {{0x10, kApp, Cloaked}, {0x11, kApp, Tool}, {0x12, kApp, Owned}, {0x13, kApp}},
       0x13},
      {"never Launchor's own",
       "C:\\Tools\\Launchor.exe [REUSE]",
       {{0x30, kOwn}},
       0,
       "StartTargetAs"},
      {"never the shell's desktop or taskbar",
       "explorer.exe [REUSE]",
       {{0x40, kExplorer, Shell}},
       0,
       "StartTargetAs"},
      {"a folder's window of the shell's program",
       "explorer.exe [REUSE]",
       {{0x40, kExplorer, Shell}, {0x41, kExplorer}},
       0x41},
      {"no program's window runs", "C:\\Tools\\app.exe [REUSE]", {}, 0, "StartTargetAs"},
      {"without [REUSE] a line starts", "C:\\Tools\\app.exe", {{0x10, kApp}}, 0, "OpenTarget"},
      {"a document starts", "C:\\Tools\\app.txt [REUSE]", {{0x10, kApp}}, 0, "OpenTarget"},
      {"a folder starts", "C:\\Tools [REUSE]", {{0x41, kExplorer}}, 0, "OpenTarget"},
      {"a web address starts",
       "https://example.com/app.exe [REUSE]",
       {{0x10, kApp}},
       0,
       "OpenTarget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReuseFixture f;
    for (const Shown& shown : c.windows) {
      f.ShowBehind(shown.window, shown.processId);
      WindowFacts& facts = f.desktop.windows.back().facts;
      facts.toolWindow = shown.kind == Tool;
      facts.owned = shown.kind == Owned;
      if (shown.kind == Cloaked) f.desktop.cloaked.push_back(shown.window);
      if (shown.kind == Shell) f.desktop.shellWindows.push_back(shown.window);
    }
    EXPECT_EQ(f.Execute(c.line), c.taken);
    EXPECT_EQ(Starts(f.log), c.taken == 0 ? 1 : 0);
    if (c.taken == 0) {
      ASSERT_FALSE(f.log.empty());
      EXPECT_TRUE(f.log.front().starts_with(c.start)) << f.log.front();
    }
  }
}

TEST(Reuse, PutsTheWindowWhereTheLineSaysOrBringsItToTheFront) {
  struct Case {
    const char* what;
    std::string modifiers;
    WindowShow before;
    WindowPlacement placed;  // empty: brought to the front, not placed
  } cases[] = {
      {"a place restores a minimized window",
       "[AT 100,50,800,600]",
       WindowShow::Minimized,
       {{100, 50, 900, 650}, WindowShow::Normal}},
      {"a place", "[AT 100,50,800,600]", WindowShow::Normal, {{100, 50, 900, 650}}},
      {"a place and [MAX]",
       "[MAX] [AT 100,50,800,600]",
       WindowShow::Minimized,
       {{100, 50, 900, 650}, WindowShow::Maximized}},
      {"[MAX] alone keeps the place it has",
       "[MAX]",
       WindowShow::Normal,
       {kWhereItStands.normal, WindowShow::Maximized}},
      {"[MIN]", "[MIN]", WindowShow::Maximized, {kWhereItStands.normal, WindowShow::Minimized}},
      {"nothing asked: a minimized window", "", WindowShow::Minimized, {}},
      {"nothing asked", "", WindowShow::Normal, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReuseFixture f;
    f.ShowBehind(0x10, kApp, {kWhereItStands.normal, c.before});
    EXPECT_EQ(f.Execute("C:\\Tools\\app.exe [REUSE] " + c.modifiers), 0x10u);
    EXPECT_EQ(Starts(f.log), 0);
    const WindowPlacement now = f.desktop.Find(0x10)->facts.placement;
    if (c.placed.normal.Empty()) {
      EXPECT_TRUE(f.desktop.placed.empty());
      EXPECT_EQ(f.desktop.broughtToFront, std::vector<NativeHandle>{0x10});
      EXPECT_EQ(now, (WindowPlacement{kWhereItStands.normal, WindowShow::Normal}));
    } else {
      EXPECT_TRUE(f.desktop.broughtToFront.empty());
      EXPECT_EQ(now, c.placed);
    }
  }
}

TEST(Reuse, EntriesOfOneProgramInOneRunEachTakeAWindowNearestToTheirPlaceFirst) {
  struct Case {
    const char* what;
    std::vector<PixelRect> windows;  // 0x10, 0x11, ... front first
    std::vector<std::string> modifiers;
    std::vector<NativeHandle> taken;  // line by line; 0: it starts
  } cases[] = {
      {"nearest first, then the front one where no place is named",
       {{0, 0, 400, 300}, {1000, 0, 1400, 300}, {0, 500, 400, 800}},
       {"[AT 0,490,400,300]", "", "[AT 0,490,400,300]", ""},
       {0x12, 0x10, 0x11, 0}},
      {"at an equal distance the front one",
       {{0, 0, 400, 300}, {200, 0, 600, 300}},
       {"[AT 100,0,400,300]", "[AT 100,0,400,300]", "[AT 100,0,400,300]"},
       {0x10, 0x11, 0}},
      {"the distance is the four edges' sum",
       {{0, 0, 400, 300}, {0, 0, 1000, 600}},
       {"[AT 0,0,900,600]"},
       {0x11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReuseFixture f;
    NativeHandle window = 0x10;
    for (const PixelRect& place : c.windows) f.ShowBehind(window++, kApp, {place});
    std::vector<NativeHandle> taken;
    for (const std::string& modifiers : c.modifiers) {
      taken.push_back(f.Execute("app.exe [REUSE] " + modifiers));
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(Starts(f.log), static_cast<int>(std::ranges::count(c.taken, NativeHandle{0})));
  }
}

TEST(Reuse, AReusedWindowStillPausesButIsNotWaitedFor) {
  struct Case {
    std::string modifiers;
    std::uint32_t endsAt;
  } cases[] = {
      {"[DELAY 3]", 3000},
      {"[DELAY -2]", 2000},
      {"[WAIT]", 0},
      // The pause is asked for whatever else the line says.
      {"[WAIT] [DELAY 2]", 2000},
      {"[ADMIN]", 0},
      {"+T", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifiers);
    ReuseFixture f;
    f.ShowBehind(0x10, kApp);
    EXPECT_EQ(f.Execute("app.exe [REUSE] " + c.modifiers), 0x10u);
    EXPECT_EQ(f.clock.now, c.endsAt);
    // Nothing started, and the window was never held off for a wait.
    EXPECT_EQ(f.log, CallLog{});
    EXPECT_EQ(f.run.exitAfterRun, c.modifiers == "+T");
  }
  // A pause before the line: the window that shows meanwhile is the one taken.
  ReuseFixture f;
  f.pump.Post(500, [&] { f.ShowBehind(0x10, kApp); });
  EXPECT_EQ(f.Execute("app.exe [REUSE] [DELAY -1]"), 0x10u);
}

TEST(Reuse, AWindowOfAProgramTheRunStartedIsItsLines) {
  ReuseFixture f;
  // Each start shows its window at once.
  f.shell.onStart = [&] {
    const NativeHandle process = f.shell.nextProcess;
    const auto processId = static_cast<std::uint32_t>(process);
    f.desktop.processes[process] = processId;
    f.desktop.programs[processId] = "C:\\Tools\\app.exe";
    f.desktop.Show(process + 0x1000, processId, kWhereItStands);
  };
  EXPECT_EQ(f.Execute("C:\\Tools\\app.exe [REUSE]"), 0u);
  EXPECT_EQ(f.Execute("C:\\Tools\\app.exe [REUSE]"), 0u);
  EXPECT_EQ(Starts(f.log), 2);
  // The next run finds them running.
  f.claims.Clear();
  EXPECT_EQ(f.Execute("C:\\Tools\\app.exe [REUSE]"), 0x1701u);
  EXPECT_EQ(f.Execute("C:\\Tools\\app.exe [REUSE]"), 0x1700u);
  EXPECT_EQ(Starts(f.log), 2);
}

TEST(Reuse, AStartsWatchAndAReusedLineNeverShareAWindow) {
  // A program that hands over to its running copy: the copy's new window is the start's, unless
  // a later line took it first.
  const PixelRect started{100, 100, 500, 400};
  const PixelRect reused{900, 100, 1300, 400};
  for (const bool startSeesItFirst : {false, true}) {
    SCOPED_TRACE(startSeesItFirst ? "the start's watch sees it first" : "the line takes it first");
    ReuseFixture f;
    f.desktop.processes[0x700] = 50;
    f.desktop.programs[50] = "C:\\Tools\\app.exe";
    f.desktop.endedProcesses.push_back(50);
    f.Execute("C:\\Tools\\app.exe [AT 100,100,400,300]");
    f.desktop.Show(0x60, kApp, kWhereItStands);
    if (startSeesItFirst) f.Pass(kPollMilliseconds);
    const NativeHandle taken = f.Execute("C:\\Tools\\app.exe [REUSE] [AT 900,100,400,300]");
    f.Pass(kWindowWaitMilliseconds + kSettleMilliseconds);
    EXPECT_FALSE(f.placer.Pending());
    EXPECT_EQ(taken, startSeesItFirst ? 0u : 0x60u);
    EXPECT_EQ(Starts(f.log), startSeesItFirst ? 2 : 1);
    EXPECT_EQ(f.desktop.Find(0x60)->facts.placement.normal, startSeesItFirst ? started : reused);
  }
}

TEST(Reuse, AWindowArrangedAgainByALaterRunStaysWhereThatRunSays) {
  const PixelRect first{100, 100, 500, 400};
  const PixelRect second{900, 100, 1300, 400};
  ReuseFixture f;
  f.ShowBehind(0x10, kApp);
  // Placed, and not yet seen there when the next run comes.
  EXPECT_EQ(f.Execute("app.exe [REUSE] [AT 100,100,400,300]"), 0x10u);
  f.claims.Clear();
  EXPECT_EQ(f.Execute("app.exe [REUSE] [AT 900,100,400,300]"), 0x10u);
  f.Pass(kSettleMilliseconds);
  EXPECT_FALSE(f.placer.Pending());
  const std::vector<std::pair<NativeHandle, WindowPlacement>> placed = {{0x10, {first}},
                                                                        {0x10, {second}}};
  EXPECT_EQ(f.desktop.placed, placed);
}

TEST(Reuse, EachRunTakesTheWindowsAnewAndARunInsideAnothersPauseSharesItsClaims) {
  fakes::ControllerFixture f;
  fakes::StartInteractive(f,
                          "Work\r\n\tC:\\Tools\\app.exe [REUSE]\r\n\tC:\\Tools\\app.exe "
                          "[REUSE]\r\nPaused\r\n\tC:\\Tools\\app.exe [REUSE] [DELAY 2]\r\nOne\r\n"
                          "\tC:\\Tools\\app.exe [REUSE]\r\n",
                          "-m");
  f.desktop.programs[kApp] = "C:\\Tools\\app.exe";
  f.desktop.Show(0x10, kApp, kWhereItStands);
  f.program.ExecuteGroupByName("Work");
  f.program.ExecuteGroupByName("Work");
  EXPECT_EQ(f.desktop.broughtToFront, (std::vector<NativeHandle>{0x10, 0x10}));
  EXPECT_EQ(Starts(f.log), 2);
  f.pump.Post(f.clock.now + 1000, [&] { f.program.ExecuteGroupByName("One"); });
  f.program.ExecuteGroupByName("Paused");
  EXPECT_EQ(f.desktop.broughtToFront, (std::vector<NativeHandle>{0x10, 0x10, 0x10}));
  EXPECT_EQ(Starts(f.log), 3);
  // Execute entry is a run of its own.
  f.program.ExecuteEntry("C:\\Tools\\app.exe [REUSE]");
  EXPECT_EQ(f.desktop.broughtToFront.size(), 4u);

  // A list file is one run.
  fakes::ControllerFixture list;
  list.files.files["list.txt"] = "C:\\Tools\\app.exe [REUSE]\r\nC:\\Tools\\app.exe [REUSE]\r\n";
  list.desktop.programs[kApp] = "C:\\Tools\\app.exe";
  list.desktop.Show(0x10, kApp, kWhereItStands);
  EXPECT_EQ(list.StartUp("Launchor.exe list.txt"), 0);
  EXPECT_EQ(list.desktop.broughtToFront, std::vector<NativeHandle>{0x10});
  EXPECT_EQ(Starts(list.log), 1);
}

// A group run again inside its own run's pause, or twice inside another run's pause, runs the
// same entries: each takes the window an earlier run of the group took or started for it, and
// starts nothing more.
TEST(Reuse, AGroupRunAgainInsideAPauseTakesTheSameWindows) {
  struct Case {
    const char* what;
    const char* line;
    const char* outer;                  // the run whose pause the group runs in
    std::vector<std::uint32_t> inside;  // when the group runs inside it
    bool running;                       // the program shows its window before the runs
    int starts;
    std::size_t reused;
  } cases[] = {
      {"taken before its own pause",
       "C:\\Tools\\app.exe [REUSE] [DELAY 2]",
       "Work",
       {1000},
       true,
       0,
       2},
      {"taken after its own pause",
       "C:\\Tools\\app.exe [REUSE] [DELAY -2]",
       "Work",
       {1000},
       true,
       0,
       2},
      {"started before its own pause",
       "C:\\Tools\\app.exe [REUSE] [DELAY 2]",
       "Work",
       {1000},
       false,
       1,
       1},
      {"started by its first run inside another's pause",
       "C:\\Tools\\app.exe [REUSE]",
       "Paused",
       {500, 1500},
       false,
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::ControllerFixture f;
    fakes::StartInteractive(
        f,
        std::string("Work\r\n\t") + c.line + "\r\nPaused\r\n\tC:\\Tools\\other.exe [DELAY 3]\r\n",
        "-m");
    f.desktop.programs[kApp] = "C:\\Tools\\app.exe";
    if (c.running) {
      f.desktop.Show(0x10, kApp, kWhereItStands);
    } else {
      f.shell.onStart = [&] {
        if (f.log.back().find("app.exe") == std::string::npos) return;
        f.desktop.processes[f.shell.nextProcess] = kApp;
        f.pump.Post(f.clock.now + 300, [&] { f.desktop.Show(0x10, kApp, kWhereItStands); });
      };
    }
    for (const std::uint32_t at : c.inside) {
      f.pump.Post(f.clock.now + at, [&] { f.program.ExecuteGroupByName("Work"); });
    }
    f.program.ExecuteGroupByName(c.outer);
    const auto appStarts = std::ranges::count_if(f.log, [](const std::string& call) {
      return call.find("file=[C:\\Tools\\app.exe]") != std::string::npos;
    });
    EXPECT_EQ(appStarts, c.starts);
    EXPECT_EQ(f.desktop.broughtToFront, std::vector<NativeHandle>(c.reused, NativeHandle{0x10}));
  }
}

TEST(Reuse, AProcessNumberGivenToAnotherProgramDuringAPauseIsAskedAgain) {
  ReuseFixture f;
  f.ShowBehind(0x10, kApp);
  f.ShowBehind(0x11, kApp);
  EXPECT_EQ(f.Execute("app.exe [REUSE] [AT 20,20,400,300]"), 0x10u);
  // During the pause app.exe ends, and its number goes to another program's process.
  f.pump.Post(500, [&] {
    f.desktop.windows.clear();
    f.desktop.programs[kApp] = "C:\\Tools\\notes.exe";
    f.ShowBehind(0x20, kApp);
  });
  f.launcher.ExecuteEntry("other.exe [DELAY 1]");
  EXPECT_EQ(f.Execute("app.exe [REUSE]"), 0u);
  EXPECT_EQ(Starts(f.log), 2);
}

// The target is made whole before it is compared: quotes, slashes, "." and "..", a relative
// path from the base folder; a bare name stays bare for the search path.
TEST(Reuse, ATargetIsResolvedToTheFileItNames) {
  struct Case {
    const char* target;
    const char* base;
    const char* resolved;
  } cases[] = {
      {"C:\\Tools\\app.exe", "", "C:\\Tools\\app.exe"},
      {"  \"C:\\Program Files\\App\\app.exe\"  ", "", "C:\\Program Files\\App\\app.exe"},
      {"C:/Program Files/App/app.exe", "", "C:\\Program Files\\App\\app.exe"},
      {"C:\\Tools\\.\\Old\\..\\app.exe", "", "C:\\Tools\\app.exe"},
      {"C:\\..\\app.exe", "", "C:\\app.exe"},
      {"Tools\\app.exe", "D:\\Portable", "D:\\Portable\\Tools\\app.exe"},
      {".\\app.exe", "D:\\Portable\\", "D:\\Portable\\app.exe"},
      {"..\\Other/app.exe", "D:\\Portable\\Launchor", "D:\\Portable\\Other\\app.exe"},
      {"\\Tools\\app.exe", "D:\\Portable", "D:\\Tools\\app.exe"},
      {"Tools\\app.exe", "", "Tools\\app.exe"},
      {"app.exe", "D:\\Portable", "app.exe"},
      {"\\\\server\\share\\..\\app.exe", "", "\\\\server\\share\\app.exe"},
      {"//server/share/app.exe", "D:\\Portable", "\\\\server\\share\\app.exe"},
      {"C:\\Work\\", "", "C:\\Work\\"},
      {"https://example.com/a/../app.exe", "D:\\Portable", "https://example.com/a/../app.exe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveTarget(c.target, c.base), c.resolved) << c.target << " from " << c.base;
  }
}

// A program entry's windows are the windows of processes that run its file, however the entry
// writes it; another folder's program of the same name is another program.
TEST(Reuse, AProgramIsKnownByItsFileHoweverTheEntryWritesIt) {
  const FileIdentity app{"V1-7", "C:\\Program Files\\App\\app.exe"};
  struct Case {
    const char* what;
    std::string line;
    bool taken;
  } cases[] = {
      {"the long path", "C:\\Program Files\\App\\app.exe [REUSE]", true},
      {"a short name", "C:\\PROGRA~1\\App\\app.exe [REUSE]", true},
      {"a short file name", "C:\\Program Files\\App\\APP~1.EXE [REUSE]", true},
      {"slashes", "C:/Program Files/App/app.exe [REUSE]", true},
      {"quoted, another case", "\"c:\\program files\\APP\\App.exe\" [REUSE]", true},
      {"relative, made whole from Launchor's folder", "..\\Program Files\\App\\app.exe [REUSE]",
       true},
      {"another path to the same file", "\\\\pc\\c$\\Program Files\\App\\app.exe [REUSE]", true},
      {"a bare name", "app.exe [REUSE]", true},
      {"another folder's program of the same name", "C:\\Other\\app.exe [REUSE]", false},
      {"a file that cannot be opened, by its long path", "C:\\Gone\\app.exe [REUSE]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReuseFixture f;
    f.desktop.programs[kApp] = app.longPath;
    f.desktop.files = {{"C:\\Program Files\\App\\app.exe", app},
                       {"C:\\PROGRA~1\\App\\app.exe", app},
                       {"C:\\Program Files\\App\\APP~1.EXE", app},
                       {"\\\\pc\\c$\\Program Files\\App\\app.exe", app},
                       {"C:\\Other\\app.exe", {"V1-8", "C:\\Other\\app.exe"}}};
    f.ShowBehind(0x10, kApp);
    EXPECT_EQ(f.Execute(c.line), c.taken ? 0x10u : 0u);
    EXPECT_EQ(Starts(f.log), c.taken ? 0 : 1);
  }
  // Where no file can be opened the full long paths are compared, case folded.
  ReuseFixture f;
  f.ShowBehind(0x10, kApp);
  EXPECT_EQ(f.Execute("C:\\TOOLS\\APP.EXE [REUSE]"), 0x10u);
}

// No window of any running Launchor is an entry's: not this copy's, not the tray copy's, not a
// copy's that runs a group from the command line, whatever the entry names.
TEST(Reuse, NoWindowOfAnyRunningLaunchorIsAnEntrys) {
  constexpr std::uint32_t kTrayCopy = 20;  // holds Launchor's own windows
  constexpr std::uint32_t kRenamedCopy = 21;
  constexpr std::uint32_t kCommandLineCopy = 22;  // known by its file's name
  ReuseFixture f;
  f.desktop.programs[kTrayCopy] = "C:\\Tools\\Launchor.exe";
  f.desktop.programs[kRenamedCopy] = "D:\\Stick\\Starter.exe";
  f.desktop.programs[kCommandLineCopy] = "D:\\Stick\\LAUNCHOR.EXE";
  f.desktop.launchorProcesses = {kTrayCopy, kRenamedCopy};
  f.ShowBehind(0x30, kTrayCopy);
  f.ShowBehind(0x31, kRenamedCopy);
  f.ShowBehind(0x32, kCommandLineCopy);
  for (const char* line :
       {"C:\\Tools\\Launchor.exe [P] -e Other [REUSE]", "Launchor.exe [REUSE] [MAX]",
        "D:\\Stick\\Starter.exe [REUSE]", "D:\\Stick\\Launchor.exe [REUSE]"}) {
    EXPECT_EQ(f.Execute(line), 0u) << line;
  }
  EXPECT_EQ(Starts(f.log), 4);
  EXPECT_TRUE(f.desktop.placed.empty());
}

// The run's documents claim their windows first: a program entry leaves the window that shows
// one of them, and a document with [REUSE] brings its window back instead of opening again.
TEST(Reuse, ADocumentsWindowIsItsOwnAndIsBroughtBack) {
  constexpr std::uint32_t kNotepad = 30;
  const std::vector<std::string> group = {"notepad.exe [AT 0,0,400,300] [REUSE]",
                                          "C:\\Docs\\notes.txt", "C:/Docs/notes.txt [REUSE]"};
  ReuseFixture f;
  f.desktop.programs[kNotepad] = "C:\\Windows\\notepad.exe";
  f.desktop.programFor["C:\\Docs\\notes.txt"] = "C:\\Windows\\notepad.exe";
  // The document's window stands right where the blank one should go.
  f.desktop.windows.push_back({{0x50, kNotepad}, {{{0, 0, 400, 300}}}, "notes.txt - Notepad"});
  f.desktop.windows.push_back(
      {{0x51, kNotepad}, {{{1500, 700, 1900, 1000}}}, "Untitled - Notepad"});
  f.claims.Begin(group);
  EXPECT_EQ(f.Execute(group[0]), 0x51u);
  EXPECT_EQ(f.Execute(group[1]), 0u);
  EXPECT_EQ(f.Execute(group[2]), 0x50u);
  EXPECT_EQ(f.desktop.broughtToFront, std::vector<NativeHandle>{0x50});
  // The document without [REUSE] opens as ever; with it, nothing more starts.
  EXPECT_EQ(Starts(f.log), 1);
  EXPECT_EQ(f.desktop.Find(0x50)->facts.placement.normal, (PixelRect{0, 0, 400, 300}));

  // Run twice, a document opens once: the first run opens it, the second brings it back.
  ReuseFixture twice;
  twice.desktop.programs[kNotepad] = "C:\\Windows\\notepad.exe";
  twice.desktop.programFor["C:\\Docs\\notes.txt"] = "C:\\Windows\\notepad.exe";
  twice.shell.onStart = [&] {
    twice.desktop.Show(0x52, kNotepad, kWhereItStands, "*notes.txt - Notepad");
  };
  for (int run = 0; run < 2; ++run) {
    twice.claims.Begin({group[2]});
    twice.Execute(group[2]);
  }
  EXPECT_EQ(Starts(twice.log), 1);
  EXPECT_EQ(twice.desktop.broughtToFront, std::vector<NativeHandle>{0x52});
}

// A run looks at the desktop once: each process's program, each file, the running Launchors,
// each document's program and the monitors are asked once, however many lines ask.
TEST(Reuse, ARunAsksTheDesktopNothingTwice) {
  ReuseFixture f;
  std::vector<std::string> lines;
  for (std::uint32_t i = 0; i < 5; ++i) {
    const std::string program = "C:\\Apps\\app" + std::to_string(i) + ".exe";
    f.desktop.programs[40 + i] = program;
    f.ShowBehind(0x60 + i, 40 + i);
    lines.push_back(program + " [REUSE] [AT 0,0,400,300]");
  }
  lines.push_back("C:\\Docs\\a.txt [REUSE]");
  lines.push_back("C:\\Docs\\a.txt [REUSE]");
  f.desktop.programFor["C:\\Docs\\a.txt"] = "C:\\Apps\\app0.exe";
  f.claims.Begin(lines);
  for (const std::string& line : lines) f.Execute(line);
  std::vector<std::string> asked = f.desktop.asked;
  std::ranges::sort(asked);
  EXPECT_EQ(std::ranges::adjacent_find(asked), asked.end()) << *std::ranges::adjacent_find(asked);
}

// Runs of one group take turns: a second run waits for the first (another process's, or this
// one's while its windows are still awaited) and then takes the windows it started; a run of
// another group never waits; a turn never given up is waited for one window wait at most.
TEST(Reuse, RunsOfOneGroupTakeTurns) {
  const std::string tree =
      "Work\r\n\tC:\\Tools\\app.exe [AT 100,100,400,300] [REUSE]\r\n"
      "Play\r\n\tC:\\Tools\\app.exe [AT 100,100,400,300] [REUSE]\r\n";
  const std::string workKey = "C:\\TOOLS\\LAUNCHOR.LNR|WORK";
  struct Case {
    const char* what;
    const char* group;
    std::uint32_t givenUpAt;  // by the other process; 0: never
    int starts;
    std::uint32_t waited;
  } cases[] = {
      {"another process's run of the group", "Work", 3000, 0, 3000},
      {"a run of another group", "Play", 3000, 1, 0},
      {"a turn never given up", "Work", 0, 1, kWindowWaitMilliseconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::ControllerFixture f;
    fakes::StartInteractive(f, tree, "-m");
    f.instances.turnsHeldElsewhere[workKey] = true;
    if (c.givenUpAt != 0) {
      // The other run's program shows its window, and its run ends.
      f.pump.Post(c.givenUpAt - 500, [&] {
        f.desktop.programs[kOtherApp] = "C:\\Tools\\app.exe";
        f.desktop.Show(0x70, kOtherApp, kWhereItStands);
      });
      f.pump.Post(c.givenUpAt, [&] { f.instances.turnsHeldElsewhere[workKey] = false; });
    }
    const std::uint32_t start = f.clock.now;
    f.program.ExecuteGroupByName(c.group);
    EXPECT_EQ(Starts(f.log), c.starts);
    EXPECT_GE(f.clock.now - start, c.waited);
    EXPECT_LT(f.clock.now - start, c.waited + 100);
  }

  // This process's first run still awaits the window of the program it started: the second run
  // waits for it, then finds it running. The turn is given up once its windows are done.
  fakes::ControllerFixture f;
  fakes::StartInteractive(f, tree, "-m");
  f.shell.onStart = [&] {
    const NativeHandle process = f.shell.nextProcess;
    f.desktop.processes[process] = kApp;
    f.desktop.programs[kApp] = "C:\\Tools\\app.exe";
    f.pump.Post(f.clock.now + 2000, [&] { f.desktop.Show(0x71, kApp, kWhereItStands); });
  };
  f.program.ExecuteGroupByName("Work");
  EXPECT_EQ(f.instances.turns, std::vector<std::string>{"take " + workKey});
  f.program.ExecuteGroupByName("Work");
  EXPECT_EQ(Starts(f.log), 1);
  EXPECT_GE(f.clock.now, 2000u);
  while (!f.instances.turns.empty() && f.instances.turns.back() != "give up " + workKey &&
         f.clock.now < 60000) {
    f.pump.WaitForEvents(IEventPump::kInfinite, 0);
    f.pump.ProcessMessages();
  }
  EXPECT_EQ(f.instances.turns, (std::vector<std::string>{"take " + workKey, "give up " + workKey,
                                                         "take " + workKey, "give up " + workKey}));
}

}  // namespace
}  // namespace launchor
