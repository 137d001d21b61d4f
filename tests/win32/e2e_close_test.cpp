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
// How long a closing waits for windows while no program asks a question.
constexpr DWORD kCloseDeadline = 10000;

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
// names it once the wait is over, the run ends with 1, and the window stays. The window stands
// where a box comes up, in the middle of the screen: the box stands clear of it, and Enter,
// meant for a question of the program's, presses nothing in it.
TEST(CloseGroup, AWindowThatStaysOpenIsNamedAndTheRunFails) {
  PlacementRun run;
  run.Program().Folder().CopyBuilt("window_probe.exe", "other_probe.exe");
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  const std::string middle = std::to_string(width / 4) + "," + std::to_string(height / 4) + "," +
                             std::to_string(width / 2) + "," + std::to_string(height / 2);
  WriteGroups(run, {"title=Stubborn refuseclose move=" + middle, "title=Willing"});
  RunGroup(run, "Work");
  const HWND stubborn = PlacementRun::WaitWindow("Stubborn");
  const HWND willing = PlacementRun::WaitWindow("Willing");
  ASSERT_NE(stubborn, nullptr);
  ASSERT_NE(willing, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return run.Recorded("moved", stubborn).has_value(); }));

  run.Program().Start("-c Work", /*suspended=*/true);
  RECT boxAt{};
  RECT stubbornAt{};
  bool enterClosed = true;
  BoxWatcher watcher(
      IDOK, 1,
      [&] {
        const HWND box = FindVisibleWindow(run.Program().Process(), kDialogClass);
        ::GetWindowRect(box, &boxAt);
        ::GetWindowRect(stubborn, &stubbornAt);
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(box, nullptr), &thread);
        const HWND focus = thread.hwndFocus != nullptr ? thread.hwndFocus : box;
        ::PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageW(focus, WM_KEYUP, VK_RETURN, 0xC0000001);
        enterClosed = WaitUntil([&] { return !::IsWindowVisible(box); }, 2000);
      },
      kRunDeadline, run.Program().Process());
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
  RECT overlap{};
  EXPECT_FALSE(::IntersectRect(&overlap, &boxAt, &stubbornAt)) << "the box covers the window";
  EXPECT_FALSE(enterClosed) << "Enter pressed a button of the box";
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 1u);
  EXPECT_TRUE(run.Recorded("refused", stubborn).has_value()) << "the probe was never asked";
  EXPECT_TRUE(::IsWindow(stubborn) && ::IsWindowVisible(stubborn));
  EXPECT_FALSE(::IsWindow(willing));
}

// A program asks whether to save, and its user answers only after the 10 s: the closing waits
// while the question stands, shows no box over it, and ends with 0 once the answer closed the
// program.
TEST(CloseGroup, AQuestionAnsweredLateClosesWithoutABox) {
  PlacementRun run;
  run.Program().Folder().CopyBuilt("window_probe.exe", "other_probe.exe");
  WriteGroups(run, {"title=Asking askclose"});
  RunGroup(run, "Work");
  const HWND asking = PlacementRun::WaitWindow("Asking");
  ASSERT_NE(asking, nullptr);
  DWORD probe = 0;
  ::GetWindowThreadProcessId(asking, &probe);

  bool boxOverQuestion = true;
  // The user answers "No" once the closing would have given up on the program: a box of
  // Launchor's within that time is the fault.
  BoxWatcher question(
      IDNO, 1,
      [&] {
        boxOverQuestion = WaitUntil(
            [&] { return FindVisibleWindow(run.Program().Process(), kDialogClass) != nullptr; },
            kCloseDeadline + 3000);
      },
      kRunDeadline, probe);
  run.Program().Start("-c Work");
  const std::optional<SeenBox> asked = question.Result();
  ASSERT_TRUE(asked.has_value()) << "the program was never asked";
  EXPECT_EQ(asked->text, "Save changes?");
  EXPECT_FALSE(boxOverQuestion) << "Launchor's box came while the question stood";
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  EXPECT_FALSE(::IsWindow(asking));
}

}  // namespace
}  // namespace launchor::testing
