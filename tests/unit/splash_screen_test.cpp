#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_desktop.hpp"
#include "fakes/fake_platform.hpp"
#include "launch/window_placer.hpp"

namespace launchor {
namespace {

constexpr NativeHandle kProcess = 0x700;
constexpr std::uint32_t kPid = 42;
constexpr NativeHandle kSplash = 0x40;
constexpr NativeHandle kWindow = 0x41;
const WindowPlacement kSplashPlace{{300, 200, 620, 400}, WindowShow::Normal};
const WindowPlacement kWhereItOpens{{10, 10, 410, 310}, WindowShow::Normal};
const PixelRect kAsked{200, 100, 1000, 700};

// A program started as process 42 that shows a window without a frame (its splash screen, or its
// only window) and perhaps its framed window later, the placer polled as the timer does.
struct SplashRun {
  std::uint32_t splashAt;      // 0: no splash
  std::uint32_t splashGoneAt;  // 0: it stays
  std::uint32_t windowAt;      // 0: no framed window
};

// The windows placed, in order, and when.
std::vector<std::pair<NativeHandle, std::uint32_t>> Placements(const SplashRun& run) {
  fakes::FakeDesktop desktop;
  fakes::FakeClock clock;
  desktop.processes[kProcess] = kPid;
  desktop.programs[kPid] = "C:\\Tools\\app.exe";
  std::vector<std::pair<NativeHandle, std::uint32_t>> placed;
  desktop.onPlaced = [&](NativeHandle window) { placed.emplace_back(window, clock.now); };
  WindowPlacer placer{desktop, clock};
  placer.Watch(kProcess, "app.exe", {kAsked, WindowShow::Normal});
  while (clock.now < kWindowWaitMilliseconds + kSettleMilliseconds + 1000) {
    clock.now += kPollMilliseconds;
    if (clock.now == run.splashAt) {
      desktop.Show(kSplash, kPid, kSplashPlace);
      desktop.Find(kSplash)->facts.framed = false;
    }
    if (clock.now == run.splashGoneAt) {
      std::erase_if(desktop.windows,
                    [](const auto& shown) { return shown.shown.window == kSplash; });
    }
    if (clock.now == run.windowAt) desktop.Show(kWindow, kPid, kWhereItOpens);
    if (desktop.poll) desktop.poll();
  }
  EXPECT_FALSE(placer.Pending());
  return placed;
}

TEST(SplashScreen, TheWindowThatFollowsASplashIsPlacedAndTheSplashIsNot) {
  struct Case {
    const char* what;
    SplashRun run;
    std::vector<NativeHandle> placed;
  } cases[] = {
      {"a splash, then its window while the splash still shows", {100, 1600, 1500}, {kWindow}},
      {"a splash that goes before its window shows", {100, 1000, 1800}, {kWindow}},
      {"a splash that goes, a window long after", {100, 1000, 6000}, {kWindow}},
      {"a window with a frame alone", {0, 0, 100}, {kWindow}},
      // Taken once it stood alone a while; its program's window, shown later within the wait,
      // is the one that counts and is placed too.
      {"a splash that stands longer than a while", {100, 3100, 3000}, {kSplash, kWindow}},
      {"a window without a caption alone", {100, 0, 0}, {kSplash}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<NativeHandle> placed;
    for (const auto& [window, at] : Placements(c.run)) placed.push_back(window);
    EXPECT_EQ(placed, c.placed);
  }
}

TEST(SplashScreen, AWindowWithoutACaptionIsTakenAfterStandingAloneAWhileOrAtTheWaitsEnd) {
  struct Case {
    const char* what;
    std::uint32_t shownAt;
    std::uint32_t placedAt;
  } cases[] = {
      {"shown at once", 100, 100 + kSplashMilliseconds},
      {"shown late in the wait", kWindowWaitMilliseconds - 500, kWindowWaitMilliseconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto placed = Placements({c.shownAt, 0, 0});
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].second, c.placedAt);
  }
}

}  // namespace
}  // namespace launchor
