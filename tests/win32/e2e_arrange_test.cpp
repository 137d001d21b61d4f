// Arrange from the command line, from outside: -a puts the windows of programs that run already
// where the group's entries place them, and starts nothing, whatever the entries say.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "win32/child_process.hpp"
#include "win32/launchor_run.hpp"
#include "win32/placement_run.hpp"
#include "win32/watcher.hpp"
#include "win32/window_probe.hpp"

namespace launchor::testing {
namespace {

// The programs the probe's log saw start.
int StartRecords(const PlacementRun& run) {
  std::istringstream log(ReadBytes(run.Log()));
  int starts = 0;
  for (std::string line; std::getline(log, line);) starts += line.starts_with("start ") ? 1 : 0;
  return starts;
}

// Two windows of one program started by hand, each moved by its program near one entry's place:
// each goes to the place of the entry nearest to it. The entries with nothing to place, and the
// entry whose program does not run, start nothing.
TEST(Arrange, CommandLinePlacesWindowsStartedByHandAndStartsNothing) {
  PlacementRun run;
  Launchor& launchor = run.Program();
  launchor.Folder().CopyBuilt("window_probe.exe", "idle_probe.exe");
  const Place first{40, 50, 320, 240};
  const Place second{600, 400, 300, 200};
  struct Started {
    const char* title;
    Place movedTo;  // where its program moves its window
    ChildProcess process;
    HWND window = nullptr;
  } started[] = {{"ArrangeSecond", Place{560, 380, 300, 200}, {}},
                 {"ArrangeFirst", Place{60, 60, 300, 220}, {}}};
  for (Started& probe : started) {
    SCOPED_TRACE(probe.title);
    const Place& p = probe.movedTo;
    ASSERT_TRUE(probe.process.Start("\"" + launchor.Folder() / "window_probe.exe" +
                                        "\" title=" + probe.title + " move=" + std::to_string(p.x) +
                                        "," + std::to_string(p.y) + "," + std::to_string(p.width) +
                                        "," + std::to_string(p.height),
                                    launchor.Folder().Path()));
    probe.window = PlacementRun::WaitWindow(probe.title);
    ASSERT_NE(probe.window, nullptr) << "the probe's window did not show";
    ASSERT_TRUE(WaitUntil([&] {
      return Stands(PlacementOf(probe.window), p.Rect(), SW_SHOWNORMAL);
    })) << Describe(PlacementOf(probe.window));
  }
  ASSERT_EQ(StartRecords(run), 2);

  launchor.Folder().Write("Launchor.LNR",
                          "Work\r\n\t" + run.Entry(first.Modifier() + " [WAIT] +T", "title=New") +
                              "\r\n\t" + run.Entry("", "title=Plain") + "\r\n\t" +
                              launchor.Folder() / "idle_probe.exe" + " [MAX] [P] title=Idle\r\n\t" +
                              run.Entry("[MIN] " + second.Modifier(), "title=New2") + "\r\n");
  launchor.Start("-a Work");
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_TRUE(Stands(PlacementOf(started[1].window), first.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(started[1].window));
  EXPECT_TRUE(Stands(PlacementOf(started[0].window), second.Rect(), SW_SHOWMINIMIZED))
      << Describe(PlacementOf(started[0].window));

  // A program started now shows its window after any the run had started would have begun.
  ChildProcess after;
  ASSERT_TRUE(after.Start("\"" + launchor.Folder() / "window_probe.exe" + "\" title=ArrangeAfter",
                          launchor.Folder().Path()));
  ASSERT_NE(PlacementRun::WaitWindow("ArrangeAfter"), nullptr);
  EXPECT_EQ(StartRecords(run), 3) << ReadBytes(run.Log());
}

}  // namespace
}  // namespace launchor::testing
