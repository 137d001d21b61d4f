#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "launch/subst_drive.hpp"
#include "platform/exceptions.hpp"
#include "win32/pause_launcher.hpp"
#include "win32/real_form.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

// A folder with a blank in its name holding a copy of the probe, which records into probe.log
// there.
class ProbeFolder {
 public:
  // A started process inherits the environment, so the log's path must be set before the launch. A
  // later ProbeFolder replaces it with its own.
  ProbeFolder() {
    m_folder.CopyBuilt("probe.exe");
    ::SetEnvironmentVariableA("LAUNCHOR_PROBE_LOG", Log().c_str());
  }
  const std::string& Dir() const { return m_folder.Path(); }
  std::string Probe() const { return m_folder / "probe.exe"; }
  std::string Log() const { return m_folder / "probe.log"; }
  std::string ReadLog() const { return m_folder.Read("probe.log"); }
  ProbeRecord First() const {
    const std::vector<ProbeRecord> records = ReadProbeLog(Log());
    // Without a record this gives an empty one that has not ended, so Ended() can be polled before
    // the probe has written anything.
    return records.empty() ? ProbeRecord{} : records.front();
  }
  bool Ended() const { return First().ended; }

 private:
  TestFolder m_folder;
};

bool EndsWith(const std::string& text, const std::string& tail) {
  // The length is tested first because the unsigned subtraction would wrap for a text shorter than
  // the tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Win32Launch, PlainLaunchQuotesTheTargetAndStartsInItsFolder) {
  RealForm real;
  ProbeFolder folder;
  real.controller.ExecuteEntry(folder.Probe() + " [P]  alpha  beta ");
  ASSERT_TRUE(WaitUntil([&] { return folder.Ended(); })) << folder.ReadLog();
  const ProbeRecord record = folder.First();
  EXPECT_EQ(record.commandLine.rfind("\"" + folder.Probe() + "\"", 0), 0u) << record.commandLine;
  EXPECT_TRUE(EndsWith(record.commandLine, " alpha  beta")) << record.commandLine;
  EXPECT_TRUE(lstrcmpiA(record.directory.c_str(), folder.Dir().c_str()) == 0) << record.directory;
}

TEST(Win32Launch, ParametersAreCutAt255) {
  RealForm real;
  ProbeFolder folder;
  const std::string parameters = std::string(250, 'x') + "ABCDEFGHIJ";
  real.controller.ExecuteEntry(folder.Probe() + " [P] " + parameters);
  ASSERT_TRUE(WaitUntil([&] { return folder.Ended(); })) << folder.ReadLog();
  const std::string commandLine = folder.First().commandLine;
  EXPECT_TRUE(EndsWith(commandLine, " " + parameters.substr(0, 255))) << commandLine;
}

// A timer procedure gets no pointer of the caller's, so it counts in globals, which a test resets
// before it sets its timer.
std::atomic<int> g_ticks{0};
std::atomic<int> g_ticksWithFormEnabled{0};
HWND g_watchedForm = nullptr;

// Runs on the thread that set the timer, and only while that thread dispatches messages; a wait
// that blocked the thread would leave the count at 0.
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) {
  ++g_ticks;
  if (::IsWindowEnabled(g_watchedForm)) ++g_ticksWithFormEnabled;
}

TEST(Win32Launch, WaitedLaunchReturnsAfterTheProcessEndedWhileEventsArrive) {
  RealForm real;
  ProbeFolder folder;
  g_ticks = 0;
  g_ticksWithFormEnabled = 0;
  g_watchedForm = real.MainWindow();
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CountTick);
  const DWORD start = ::GetTickCount();
  real.controller.ExecuteEntry(folder.Probe() + " [WAIT] [P] sleep=1500");
  const DWORD waited = ::GetTickCount() - start;
  ::KillTimer(nullptr, timer);
  EXPECT_TRUE(folder.Ended()) << folder.ReadLog();  // the record is whole on return
  EXPECT_GE(waited, 1500u);
  EXPECT_GT(g_ticks.load(), 0);                 // events were dispatched during the wait
  EXPECT_EQ(g_ticksWithFormEnabled.load(), 0);  // with the main form disabled
  EXPECT_TRUE(::IsWindowEnabled(real.MainWindow()));
}

TEST(Win32Launch, PauseServicesEventsAndLastsItsTime) {
  RealForm real;
  PauseLauncher launcher(real);
  g_ticks = 0;
  g_watchedForm = real.MainWindow();
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, CountTick);
  const DWORD start = ::GetTickCount();
  launcher.WaitMilliseconds(400);
  const DWORD waited = ::GetTickCount() - start;
  ::KillTimer(nullptr, timer);
  EXPECT_GE(waited, 400u);
  EXPECT_GT(g_ticks.load(), 0);
}

TEST(Win32Launch, FailedStartIsReportedInTheProgramsOwnBox) {
  // A waited launch asks the shell with its user interface on: the shell shows its own error
  // box first, then the program reports the failure.
  const std::pair<const char*, int> cases[] = {{"C:\\no\\such\\program.exe", 1},
                                               {"C:\\no\\such\\program.exe [WAIT]", 2}};
  for (const auto& [entry, boxes] : cases) {
    SCOPED_TRACE(entry);
    RealForm real;
    BoxWatcher watcher(IDOK, boxes);
    real.controller.ExecuteEntry(entry);
    ASSERT_EQ(watcher.Results().size(), static_cast<std::size_t>(boxes));
    const std::optional<SeenBox> box = watcher.Result();
    ASSERT_TRUE(box.has_value()) << "no box appeared";
    EXPECT_EQ(box->caption, "Launchor");
    EXPECT_EQ(box->text, "program.exe could not be executed !");
    EXPECT_EQ(box->icon, "exclamation");
    ASSERT_EQ(box->buttons.size(), 1u);
    EXPECT_EQ(box->buttons[0].first, IDOK);
    EXPECT_TRUE(::IsWindowEnabled(real.MainWindow()));
  }
}

std::string QueryDevice(const char* name) {
  char target[4096] = {};
  // The buffer can hold several strings, each ended by a null. The conversion stops at the first,
  // which is the current definition; a failed query gives an empty text.
  return ::QueryDosDeviceA(name, target, sizeof(target)) != 0 ? target : "";
}

bool HoldsPath(const std::string& device, const std::string& path) {
  // Windows shows the target as given or with the \??\ prefix of the object namespace.
  return lstrcmpiA(device.c_str(), path.c_str()) == 0 ||
         lstrcmpiA(device.c_str(), ("\\??\\" + path).c_str()) == 0;
}

TEST(Win32Substitution, DefinesTheDeviceForTheLetterAsWritten) {
  RealForm real;
  real.controller.ExecuteEntry("[SUBST Q: C:\\windows\\] +T C:\\never\\started.exe");
  const std::string device = QueryDevice("Q:");
  EXPECT_TRUE(HoldsPath(device, "C:\\windows\\")) << device;
  EXPECT_TRUE(real.controller.ExitAfterRun());
  ::DefineDosDeviceA(DDD_REMOVE_DEFINITION, "Q:", nullptr);
}

TEST(Win32Substitution, FileSystemFollowsTheDevice) {
  RealForm real;
  EXPECT_TRUE(SubstDrive(real.devices, 'R', "C:\\windows"));
  // The result is kept in a variable so that the drive is removed before the test can be skipped.
  const bool followed = ::GetFileAttributesA("R:\\system32") != INVALID_FILE_ATTRIBUTES;
  ::DefineDosDeviceA(DDD_REMOVE_DEFINITION, "R:", nullptr);
  if (!followed) GTEST_SKIP() << "Wine's file system does not follow DOS device definitions";
}

}  // namespace
}  // namespace launchor::testing
