/*
 * Checks, with plain rectangles and no window system, where PlaceClearOf puts a box so that it
 * keeps clear of given windows on one or two monitors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/box_place.hpp"

namespace launchor {
namespace {

// A box of 300 x 100 where the system centres it on a screen of 1920 x 1040 (work area), and a
// second monitor to its right.
TEST(BoxPlace, TheBoxCoversNoneOfTheWindowsWhereThereIsRoom) {
  const PixelRect centred{810, 470, 1110, 570};
  const PixelRect screen{0, 0, 1920, 1040};
  const PixelRect second{1920, 0, 3840, 1080};
  // A moved box keeps 8 pixels from the window: right of 1300 it spans 1308 to 1608, left of 900
  // it spans 592 to 892. In the last case it keeps its left edge and drops to the bottom, 940 to
  // 1040, where the second window ends at 1000 and so covers only 60 of its 100 rows.
  struct Case {
    const char* name;
    std::vector<PixelRect> workAreas;
    std::vector<PixelRect> keepClear;
    PixelRect placed;
  } cases[] = {
      {"nothing to keep clear", {screen}, {}, centred},
      {"a window elsewhere", {screen}, {{0, 0, 400, 300}}, centred},
      {"a window under it: beside it", {screen}, {{700, 400, 1300, 700}}, {1308, 470, 1608, 570}},
      {"the right half covered: to its left",
       {screen},
       {{900, 0, 1920, 1040}},
       {592, 470, 892, 570}},
      {"a maximized window: onto the other monitor",
       {screen, second},
       {{0, 0, 1920, 1040}},
       {1928, 470, 2228, 570}},
      {"no room anywhere: where it covers least",
       {screen},
       {{0, 0, 1920, 1040}, {0, 0, 1920, 1000}},
       {810, 940, 1110, 1040}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelRect placed = PlaceClearOf(centred, c.workAreas, c.keepClear);
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(placed.Width(), 300);
    EXPECT_EQ(placed.Height(), 100);
  }
}

}  // namespace
}  // namespace launchor
