// A program that shows a splash screen (a window without a caption or a frame) while it loads,
// then its window: the window stands where the entry asks, not the splash. A program whose only
// window has no caption is placed all the same.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "win32/placement_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/window_probe.hpp"

namespace launchor::testing {
namespace {

// Generous: Wine starts a process in seconds when the machine is busy, and a window without a
// caption keeps the run waiting for a window with one until the window wait is over.
constexpr DWORD kRunDeadline = 40000;

TEST(Splash, TheWindowAfterASplashOrAWindowWithoutACaptionStandsAtItsPlace) {
  struct Case {
    const char* name;
    std::string words;  // the probe's, besides its title
    Place place;
  } cases[] = {
      // The splash is shown at 300,200 and 320 x 180, the window after it at 400 x 300.
      {"a splash, then the window", "splash=1500", Place{150, 130, 300, 200}},
      {"a window without a caption alone", "nocaption", Place{220, 160, 340, 230}},
  };
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementRun run;
    const std::string title = "Splashed" + std::to_string(++count);
    run.RunGroup({run.Entry(c.place.Modifier(), "title=" + title + " " + c.words)});
    const HWND window = PlacementRun::WaitWindow(title);
    ASSERT_NE(window, nullptr) << "the probe's window did not show";
    EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
    if (c.words.starts_with("splash=")) {
      EXPECT_NE(ReadBytes(run.Log()).find("splash "), std::string::npos)
          << "the probe showed no splash";
    }
    EXPECT_TRUE(Stands(PlacementOf(window), c.place.Rect(), SW_SHOWNORMAL))
        << Describe(PlacementOf(window));
  }
}

}  // namespace
}  // namespace launchor::testing
