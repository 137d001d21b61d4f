/*
 * Runs single entry lines through the launcher on fake services and checks what is asked of the
 * shell, in which order and at what time. The fakes write into one shared log, and the fake clock
 * moves on while the launcher waits on the pump, so long pauses take no real time. A table covers
 * the forms of a line; the later tests take the waits themselves, with events and further launches
 * that run inside them. Such events have to be posted before ExecuteEntry, which returns only when
 * the entry is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_environment.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_run_context.hpp"
#include "launch/launcher.hpp"
#include "platform/exceptions.hpp"

namespace launchor {
namespace {

using fakes::CallLog;
using fakes::FakeRunContext;

// The launcher over the services it starts with.
struct LauncherFixture {
  // The order of the members matters: they are built from top to bottom and the later ones are
  // given the earlier ones, so the log and the clock come first and the launcher last.
  CallLog log;
  fakes::FakeClock clock;
  fakes::FakePump pump{clock};
  fakes::FakeShell shell{log};
  fakes::FakeDosDevices devices{log};
  FakeRunContext run{log};
  fakes::FakeEnvironment environment{{"Apps", "D:\\Apps"}, {"EMPTY", ""}};
  // Relative targets are resolved against this folder: ..\My Apps\y.exe becomes E:\My Apps\y.exe.
  // A bare name such as app.exe goes to the shell as it is.
  TargetPaths paths{environment, "E:\\Launchor"};
  Launcher launcher{{shell, clock, pump, devices, paths}, run};
};

// 0x100 is the application's window, 0x200 the main form's, 0x700 the first started process.
struct LaunchCase {
  std::string line;
  // The whole log in order, with handles in decimal: 256 is 0x100, 512 is 0x200 and 1792 is 0x700.
  // An "at" line gives the clock at the moment of the start.
  CallLog expected;
  std::uint32_t endsAt = 0;  // the fake clock when ExecuteEntry returned
  bool exitAfterRun = false;
  // Counts for OpenTarget alone: 32 and below is a failed start, as with ShellExecute.
  std::intptr_t shellResult = 42;
  // Whether StartTarget and StartTargetAs succeed; shellResult plays no part there, so a case with
  // 42 can still fail.
  bool exStarted = true;
};

// The name is what follows the last backslash of the line once options such as [WAIT] and [DELAY]
// are taken off, even when that backslash lies in the parameters: notepad.exe [P] C:\docs\a.txt is
// reported as a.txt.
const CallLog kBoxOverMainForm(const std::string& name) {
  return {"ReportFailedStart [" + name + "]"};
}
CallLog Join(CallLog a, const CallLog& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A positive delay pauses after the start, a negative one before it: [DELAY 5] starts at 0 and
// ends at 5000, [DELAY -5] starts at 5000. With [WAIT] a positive delay adds nothing, so [WAIT]
// [DELAY 3] ends at 9000 with the process, while [DELAY -3] still moves the start to 3000. A
// closed SUBST bracket starts nothing, whatever follows it. Plain lines go to OpenTarget and
// [WAIT] to StartTarget, but [ADMIN], [MIN], [MAX] or [AT] lead to StartTargetAs, with [WAIT] or
// without.
const LaunchCase kLaunchCases[] = {
    {"notepad.exe", {"OpenTarget file=[notepad.exe] params=[] dir=[] show=1", "at 0"}},
    {"C:\\Program Files\\App\\app.exe [P] -x",
     {"OpenTarget file=[\"C:\\Program Files\\App\\app.exe\"] params=[-x] "
      "dir=[C:\\Program Files\\App] show=1",
      "at 0"}},
    {"C:\\Tools\\app.exe [WAIT]",
     {"EnableWindow 512 false",
      "StartTarget owner=256 file=[C:\\Tools\\app.exe] params=[] dir=[C:\\Tools] show=1", "at 0",
      "CloseHandle 1792", "EnableWindow 512 true"},
     9000},
    {"app.exe [DELAY 5]", {"OpenTarget file=[app.exe] params=[] dir=[] show=1", "at 0"}, 5000},
    {"app.exe [DELAY -5]", {"OpenTarget file=[app.exe] params=[] dir=[] show=1", "at 5000"}, 5000},
    {"app.exe [delay 3] +t",
     {"OpenTarget file=[app.exe] params=[] dir=[] show=1", "at 0"},
     3000,
     true},
    {"app.exe [DELAY x]", {"OpenTarget file=[app.exe] params=[] dir=[] show=1", "at 1000"}, 1000},
    {"app.exe [DELAY10]", {"OpenTarget file=[app.exe] params=[] dir=[] show=1", "at 0"}, 0},
    {"app.exe [WAIT] [DELAY 3]",
     {"EnableWindow 512 false", "StartTarget owner=256 file=[app.exe] params=[] dir=[] show=1",
      "at 0", "CloseHandle 1792", "EnableWindow 512 true"},
     9000},
    {"app.exe [WAIT] [DELAY -3]",
     {"EnableWindow 512 false", "StartTarget owner=256 file=[app.exe] params=[] dir=[] show=1",
      "at 3000", "CloseHandle 1792", "EnableWindow 512 true"},
     9000},
    {"app.exe  [WAIT] [P] a b ",
     {"EnableWindow 512 false", "StartTarget owner=256 file=[app.exe] params=[a b] dir=[] show=1",
      "at 0", "CloseHandle 1792", "EnableWindow 512 true"},
     9000},
    {"app.exe  [WAIT]",
     {"EnableWindow 512 false", "StartTarget owner=256 file=[app.exe ] params=[] dir=[] show=1",
      "at 0", "CloseHandle 1792", "EnableWindow 512 true"},
     9000},
    {"[SUBST Q: C:\\Data] +T", {"DefineDrive [Q:] [C:\\Data]"}, 0, true},
    {"[SUBST Q: C:\\Data] app.exe [DELAY -x]", {"DefineDrive [Q:] [C:\\Data]"}},
    {"[SUBST] app.exe", {}},
    {"[SUBST Q: C:\\Data",
     Join({"OpenTarget file=[\"[SUBST Q: C:\\Data\"] params=[] dir=[[SUBST Q: C:] show=1", "at 0"},
          kBoxOverMainForm("Data")),
     0, false, 2},
    {"C:\\a\\x.exe [P] y",
     Join({"OpenTarget file=[C:\\a\\x.exe] params=[y] dir=[C:\\a] show=1", "at 0"},
          kBoxOverMainForm("x.exe [P] y")),
     0, false, 2},
    {"notepad.exe [P] C:\\docs\\a.txt",
     Join({"OpenTarget file=[notepad.exe] params=[C:\\docs\\a.txt] dir=[] show=1", "at 0"},
          kBoxOverMainForm("a.txt")),
     0, false, 32},
    {"", Join({"OpenTarget file=[] params=[] dir=[] show=1", "at 0"}, kBoxOverMainForm("")), 0,
     false, 0},
    // The pause after follows a failed start too, once its box is closed.
    {"gone.exe [DELAY 2]",
     Join({"OpenTarget file=[gone.exe] params=[] dir=[] show=1", "at 0"},
          kBoxOverMainForm("gone.exe")),
     2000, false, 2},
    {"C:\\gone.exe [WAIT]",
     Join({"EnableWindow 512 false",
           "StartTarget owner=256 file=[C:\\gone.exe] params=[] dir=[C:] show=1", "at 0",
           "EnableWindow 512 true"},
          kBoxOverMainForm("gone.exe")),
     0, false, 42, false},
    // A target longer than the shell takes is a failed start; the shell is not asked.
    {std::string(2084, 'x') + " [P] a", kBoxOverMainForm(std::string(2084, 'x') + " [P] a"), 0},
    {std::string(2084, 'x') + " [WAIT]",
     Join({"EnableWindow 512 false", "EnableWindow 512 true"},
          kBoxOverMainForm(std::string(2084, 'x'))),
     0},
    {std::string(2083, 'x'),
     {"OpenTarget file=[" + std::string(2083, 'x') + "] params=[] dir=[] show=1", "at 0"}},
    // Start options go through the shell's start with a verb and a show of their own; the
    // process handle is not kept.
    {"app.exe [ADMIN]",
     {"StartTargetAs owner=256 verb=[runas] file=[app.exe] params=[] dir=[] show=1", "at 0",
      "CloseHandle 1792"}},
    {"C:\\My Apps\\app.exe [MIN] [P] -x",
     {"StartTargetAs owner=0 verb=[] file=[C:\\My Apps\\app.exe] params=[-x] "
      "dir=[C:\\My Apps] show=7",
      "at 0", "CloseHandle 1792"}},
    {"app.exe [MAX] [DELAY 2]",
     {"StartTargetAs owner=0 verb=[] file=[app.exe] params=[] dir=[] show=3", "at 0",
      "CloseHandle 1792"},
     2000},
    {"app.exe [DELAY -2] [AT 1,2,3,4]",
     {"StartTargetAs owner=0 verb=[] file=[app.exe] params=[] dir=[] show=1", "at 2000",
      "CloseHandle 1792"},
     2000},
    {"app.exe [AT 1,2,3,4] [WAIT] [DELAY 3]",
     {"EnableWindow 512 false",
      "StartTargetAs owner=256 verb=[] file=[app.exe] params=[] dir=[] show=1", "at 0",
      "CloseHandle 1792", "EnableWindow 512 true"},
     9000},
    // A refused elevation is a failed start, named as any other.
    {"C:\\gone.exe [ADMIN] +T",
     Join({"StartTargetAs owner=256 verb=[runas] file=[C:\\gone.exe] params=[] dir=[C:] show=1",
           "at 0"},
          kBoxOverMainForm("gone.exe")),
     0, true, 42, false},
    // Variables and relative paths as the entry starts; the folder is the resolved target's.
    {"%apps%\\edit.exe [P] %APPS%\\a.txt %UNSET% 100%",
     {"OpenTarget file=[D:\\Apps\\edit.exe] params=[D:\\Apps\\a.txt %UNSET% 100%] "
      "dir=[D:\\Apps] show=1",
      "at 0"}},
    {".\\tools\\x.exe [WAIT]",
     {"EnableWindow 512 false",
      "StartTarget owner=256 file=[E:\\Launchor\\tools\\x.exe] params=[] "
      "dir=[E:\\Launchor\\tools] show=1",
      "at 0", "CloseHandle 1792", "EnableWindow 512 true"},
     9000},
    {"\"..\\My Apps\\y.exe\"",
     {"OpenTarget file=[\"E:\\My Apps\\y.exe\"] params=[] dir=[E:\\My Apps] show=1", "at 0"}},
    {"a%EMPTY%b\\x.exe [MAX]",
     {"StartTargetAs owner=0 verb=[] file=[E:\\Launchor\\ab\\x.exe] params=[] "
      "dir=[E:\\Launchor\\ab] show=3",
      "at 0", "CloseHandle 1792"}},
    {"[SUBST Q: %APPS%]", {"DefineDrive [Q:] [D:\\Apps]"}},
    {"[SUBST Q: .\\data]", {"DefineDrive [Q:] [E:\\Launchor\\data]"}},
    // A pause whose milliseconds do not fit in 32 bits lasts its whole length.
    {"x.exe [DELAY 2147484]",
     {"OpenTarget file=[x.exe] params=[] dir=[] show=1", "at 0"},
     2147484000u},
};

TEST(Launcher, LaunchDecisions) {
  for (const LaunchCase& c : kLaunchCases) {
    SCOPED_TRACE("line [" + c.line + "]");
    LauncherFixture f;
    f.shell.executeResult = c.shellResult;
    f.shell.executeExStarted = c.exStarted;
    // Logs the clock at the start itself, which tells a pause before the start from one after it;
    // the final clock alone could not.
    f.shell.onStart = [&f] { f.log.push_back("at " + std::to_string(f.clock.now)); };
    // The process ends at a fixed time, not after a fixed length: a start held back to 3000 still
    // ends at 9000.
    f.pump.EndProcessAt(0x700, 9000);
    f.launcher.ExecuteEntry(c.line);
    EXPECT_EQ(f.log, c.expected);
    EXPECT_EQ(f.clock.now, c.endsAt);
    EXPECT_EQ(f.run.exitAfterRun, c.exitAfterRun);
    EXPECT_TRUE(f.run.enabled);
  }
}

TEST(Launcher, BadDelayNumberStartsNothingButKeepsTheExitFlag) {
  LauncherFixture f;
  EXPECT_THROW(f.launcher.ExecuteEntry("app.exe [DELAY -x] +T"), EConvertError);
  EXPECT_THROW(f.launcher.ExecuteEntry("app.exe [DELAY 99999999999]"), EConvertError);
  EXPECT_THROW(f.launcher.ExecuteEntry("app.exe [AT 1,2] [ADMIN]"), EConvertError);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.clock.now, 0u);
  // Set by the +T of the first line although its delay was refused; the two later lines carry no
  // +T and do not clear it.
  EXPECT_TRUE(f.run.exitAfterRun);
}

TEST(Launcher, LongestNegativeDelayPausesBeforeTheStart) {
  LauncherFixture f;
  bool started = false;
  f.shell.onStart = [&] { started = true; };
  // 2^31 seconds: the product overflows 32 and even 31 bits of milliseconds many times over.
  f.pump.Post(1000, [&] { EXPECT_FALSE(started); });
  // 2^31 seconds are 2^31 * 1000 ms, which cut to 32 bits would be 0 and start the program at
  // once.
  f.launcher.ExecuteEntry("x.exe [DELAY -2147483648]");
  EXPECT_TRUE(started);
  // The pause is too long for one 32-bit wait and has to be split; parts of at most 2^31 ms make
  // at least 1000 waits.
  EXPECT_GE(f.pump.waits, 1000);
}

// A pause must keep its length when the 32-bit counter wraps: from 0xFFFFF000 it takes 0x1000
// ticks to reach 0, and the rest of the 0x2000 ends at 0x1000. Zero and negative lengths return
// without handling messages.
TEST(Launcher, WaitMillisecondsByTheTickCounter) {
  struct Case {
    std::uint32_t start;
    std::int32_t milliseconds;
    std::uint32_t end;
    bool pumps;
  } cases[] = {
      {0, 3000, 3000, true},
      {0xFFFFF000u, 0x2000, 0x1000, true},  // the counter wraps during the pause
      {0xFFFFFFFFu, 1, 0, true},
      {5, 0, 5, false},
      {5, -1, 5, false},
      {0, 2147483647, 2147483647u, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.milliseconds));
    LauncherFixture f;
    f.clock.now = c.start;
    f.launcher.WaitMilliseconds(c.milliseconds);
    EXPECT_EQ(f.clock.now, c.end);
    EXPECT_EQ(f.pump.processMessagesCalls > 0, c.pumps);
    // Waiting blocks on the queue with the deadline: no spin of many short passes.
    EXPECT_LE(f.pump.waits, 1);
  }
}

TEST(Launcher, EventsAreServicedAsTheyArriveDuringAPause) {
  LauncherFixture f;
  std::vector<std::uint32_t> ranAt;
  for (std::uint32_t at : {250u, 1000u, 2999u}) {
    f.pump.Post(at, [&] { ranAt.push_back(f.clock.now); });
  }
  f.pump.Post(3500, [&] { ranAt.push_back(f.clock.now); });  // after the pause: not yet run
  f.launcher.WaitMilliseconds(3000);
  // Each event notes the clock when it runs, so these values show that it ran at its own time and
  // not in a batch at the end of the pause.
  EXPECT_EQ(ranAt, (std::vector<std::uint32_t>{250, 1000, 2999}));
  EXPECT_EQ(f.clock.now, 3000u);
}

TEST(Launcher, WaitedLaunchServicesEventsWithTheMainFormDisabled) {
  LauncherFixture f;
  std::vector<std::string> seen;
  f.pump.EndProcessAt(0x700, 4000);
  // Runs inside the wait of long.exe, so ExecuteEntry is entered again before its first call has
  // returned.
  f.pump.Post(1000, [&] {
    seen.push_back(f.run.enabled ? "enabled" : "disabled");
    // A further plain launch from the tray runs inside the wait.
    f.launcher.ExecuteEntry("other.exe");
  });
  f.launcher.ExecuteEntry("long.exe [WAIT]");
  EXPECT_EQ(seen, (std::vector<std::string>{"disabled"}));
  EXPECT_EQ(f.clock.now, 4000u);
  EXPECT_TRUE(f.run.enabled);
  EXPECT_EQ(f.log.back(), "EnableWindow 512 true");
}

TEST(Launcher, InnerWaitedLaunchEnablesTheFormWhileTheOuterOneStillWaits) {
  LauncherFixture f;
  f.pump.EndProcessAt(0x700, 5000);  // outer
  f.pump.EndProcessAt(0x701, 2000);  // inner
  bool enabledBetween = false;
  f.pump.Post(1000, [&] { f.launcher.ExecuteEntry("inner.exe [WAIT]"); });
  // The inner wait ends at 2000 and the outer one at 5000, yet at 3000 the form is enabled:
  // disabling is not counted, so the first wait to end enables it.
  f.pump.Post(3000, [&] { enabledBetween = f.run.enabled; });
  f.launcher.ExecuteEntry("outer.exe [WAIT]");
  EXPECT_TRUE(enabledBetween);
  // 1793 is 0x701, the inner process: its handle is closed first because its wait ends first.
  EXPECT_EQ(f.log, (CallLog{"EnableWindow 512 false",
                            "StartTarget owner=256 file=[outer.exe] params=[] dir=[] show=1",
                            "EnableWindow 512 false",
                            "StartTarget owner=256 file=[inner.exe] params=[] dir=[] show=1",
                            "CloseHandle 1793", "EnableWindow 512 true", "CloseHandle 1792",
                            "EnableWindow 512 true"}));
  EXPECT_EQ(f.clock.now, 5000u);
}

TEST(Launcher, WaitedLaunchWithoutAProcessGoesOnAtOnce) {
  // The shell handed the target on (a document to a running viewer): started, nothing to wait for.
  LauncherFixture f;
  // The start succeeds but yields no process handle, so there is nothing to wait on or to close:
  // the log has no CloseHandle line, and the form is enabled again without a wait.
  f.shell.nextProcess = 0;
  f.launcher.ExecuteEntry("readme.txt [WAIT]");
  EXPECT_EQ(f.log, (CallLog{"EnableWindow 512 false",
                            "StartTarget owner=256 file=[readme.txt] params=[] dir=[] show=1",
                            "EnableWindow 512 true"}));
  EXPECT_EQ(f.pump.waits, 0);
}

}  // namespace
}  // namespace launchor
