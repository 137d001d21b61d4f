// A group of [REUSE] entries run again, from outside: Launchor.exe runs window probes once, the
// test moves their windows as a user would, and the next run puts the same windows back instead
// of starting more copies.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "win32/placement_run.hpp"
#include "win32/watcher.hpp"
#include "win32/window_probe.hpp"

namespace launchor::testing {
namespace {

// Generous: Wine starts a process in seconds when the machine is busy.
constexpr DWORD kRunDeadline = 40000;

// How many probes started, as their log tells.
int ProbeStarts(const PlacementRun& run) {
  std::istringstream log(ReadBytes(run.Log()));
  int starts = 0;
  for (std::string line; std::getline(log, line);) {
    if (line.starts_with("start ")) ++starts;
  }
  return starts;
}

// Moves a window as its user does, to the top of the others, and waits until its program sees
// it there. A place is in workspace coordinates, a move in the screen's.
void MoveByHand(HWND window, const Place& to) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::SetWindowPos(window, HWND_TOP, to.x + work.left, to.y + work.top, to.width, to.height,
                 SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] { return Stands(PlacementOf(window), to.Rect(), SW_SHOWNORMAL); }))
      << Describe(PlacementOf(window));
}

TEST(Reuse, AGroupRunAgainPutsItsWindowBackAndStartsNoSecondCopy) {
  const Place place{100, 120, 300, 200};
  PlacementRun run;
  const std::vector<std::string> group = {run.Entry(place.Modifier() + " [REUSE]", "title=Once")};
  run.RunGroup(group);
  const HWND window = PlacementRun::WaitWindow("Once");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  ASSERT_TRUE(Stands(PlacementOf(window), place.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(window));

  MoveByHand(window, {420, 300, 250, 180});
  ::ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window) != FALSE; }));

  run.RunGroup(group);
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  EXPECT_TRUE(WaitUntil([&] { return Stands(PlacementOf(window), place.Rect(), SW_SHOWNORMAL); }))
      << Describe(PlacementOf(window));
  EXPECT_FALSE(::IsIconic(window));
  EXPECT_EQ(ProbeStarts(run), 1);
}

// Each entry takes the window nearest to its place: windows swapped by hand fill both places
// again, each going to the place it was moved near, and nothing more starts.
TEST(Reuse, WindowsOfOneProgramSwappedByHandFillTheirPlacesAgain) {
  const Place left{20, 30, 300, 220};
  const Place right{640, 420, 280, 200};
  PlacementRun run;
  const std::vector<std::string> group = {run.Entry(left.Modifier() + " [REUSE]", "title=Left"),
                                          run.Entry(right.Modifier() + " [REUSE]", "title=Right")};
  run.RunGroup(group);
  const HWND leftWindow = PlacementRun::WaitWindow("Left");
  const HWND rightWindow = PlacementRun::WaitWindow("Right");
  ASSERT_NE(leftWindow, nullptr);
  ASSERT_NE(rightWindow, nullptr);
  ASSERT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  ASSERT_EQ(ProbeStarts(run), 2);

  // Near the other's place, not on it; the window moved last is the front one.
  MoveByHand(rightWindow, {left.x + 40, left.y + 30, left.width, left.height});
  MoveByHand(leftWindow, {right.x - 40, right.y - 30, right.width, right.height});

  run.RunGroup(group);
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  EXPECT_TRUE(WaitUntil([&] {
    return Stands(PlacementOf(rightWindow), left.Rect(), SW_SHOWNORMAL);
  })) << Describe(PlacementOf(rightWindow));
  EXPECT_TRUE(WaitUntil([&] {
    return Stands(PlacementOf(leftWindow), right.Rect(), SW_SHOWNORMAL);
  })) << Describe(PlacementOf(leftWindow));
  EXPECT_EQ(ProbeStarts(run), 2);
}

}  // namespace
}  // namespace launchor::testing
