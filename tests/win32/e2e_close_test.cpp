// A group's windows closed from outside: Launchor.exe -c NAME asks the windows of the group's
// programs to close and waits for them, and leaves every other program's windows open. The group
// runs first (-e), as its user ran it; a copy of the window probe under another name is another
// program that happens to be built alike.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "win32/placement_run.hpp"
#include "win32/watcher.hpp"

namespace launchor::testing {
namespace {

// Generous, as for the placements: Wine starts a process in seconds when the machine is busy,
// and a closing that a window refuses waits 10 s before it says so.
constexpr DWORD kRunDeadline = 40000;

// The tree of two groups: Work of window probes with the words, Other of the other program.
void WriteGroups(PlacementRun& run, const std::vector<std::string>& workWords) {
  std::string tree = "Work\r\n";
  for (const std::string& words : workWords) tree += "\t" + run.Entry("", words) + "\r\n";
  tree += "Other\r\n\t" + run.Program().Folder() / "other_probe.exe" + " [P] title=Other\r\n";
  run.Program().Folder().Write("Launchor.LNR", tree);
}

void RunGroup(PlacementRun& run, const std::string& name) {
  run.Program().Start("-e " + name);
  ASSERT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
}

TEST(CloseGroup, ClosesTheGroupsWindowsAndLeavesAnotherProgramsOpen) {
  PlacementRun run;
  run.Program().Folder().CopyBuilt("window_probe.exe", "other_probe.exe");
  WriteGroups(run, {"title=First", "title=Second"});
  RunGroup(run, "Work");
  RunGroup(run, "Other");
  const HWND first = PlacementRun::WaitWindow("First");
  const HWND second = PlacementRun::WaitWindow("Second");
  const HWND other = PlacementRun::WaitWindow("Other");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(other, nullptr);

  run.Program().Start("-c work");
  // The run ends once the group's programs have ended, without a box.
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_FALSE(::IsWindow(second));
  EXPECT_TRUE(::IsWindow(other) && ::IsWindowVisible(other));
  EXPECT_FALSE(FindVisibleWindow(run.Program().Process(), kDialogClass));
}

// A program that keeps its window open when asked, as one that asks whether to save: the box
// names it once the wait is over, the run ends with 1, and the window stays.
TEST(CloseGroup, AWindowThatStaysOpenIsNamedAndTheRunFails) {
  PlacementRun run;
  run.Program().Folder().CopyBuilt("window_probe.exe", "other_probe.exe");
  WriteGroups(run, {"title=Stubborn refuseclose", "title=Willing"});
  RunGroup(run, "Work");
  const HWND stubborn = PlacementRun::WaitWindow("Stubborn");
  const HWND willing = PlacementRun::WaitWindow("Willing");
  ASSERT_NE(stubborn, nullptr);
  ASSERT_NE(willing, nullptr);

  run.Program().Start("-c Work", /*suspended=*/true);
  BoxWatcher watcher(IDOK, 1, {}, kRunDeadline, run.Program().Process());
  const DWORD start = ::GetTickCount();
  run.Program().Resume();
  const std::optional<SeenBox> box = watcher.Result();
  const DWORD took = ::GetTickCount() - start;
  ASSERT_TRUE(box.has_value()) << "no box named the window that stayed open";
  EXPECT_EQ(box->caption, "Launchor");
  EXPECT_EQ(box->text,
            "window_probe.exe did not close ! A program may be asking whether to save, or run as "
            "administrator.");
  EXPECT_FALSE(box->icon.empty());  // which icon: the native tests
  EXPECT_GE(took, 9000u) << "the box came before the wait was over";
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 1u);
  EXPECT_TRUE(run.Recorded("refused", stubborn).has_value()) << "the probe was never asked";
  EXPECT_TRUE(::IsWindow(stubborn) && ::IsWindowVisible(stubborn));
  EXPECT_FALSE(::IsWindow(willing));
}

}  // namespace
}  // namespace launchor::testing
