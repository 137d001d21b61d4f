// A group of [REUSE] entries run again, from outside: Launchor.exe runs window probes once, the
// test moves their windows as a user would, and the next run puts the same windows back instead
// of starting more copies.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "win32/child_process.hpp"
#include "win32/placement_run.hpp"
#include "win32/window_driver.hpp"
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

// A document type of the test's own, opened by the window probe with the document's name for
// its title, as an editor names the file it shows (the test's one document). Removed with the test.
// Registered in the classes root itself: Wine's shell does not read the user's own classes.
class ProbeDocumentType {
 public:
  explicit ProbeDocumentType(const std::string& probe) {
    const std::wstring command = L"\"" + Wide(probe) + L"\" title=notes.lnrprobedoc \"%1\"";
    m_registered = ::RegSetKeyValueW(HKEY_CLASSES_ROOT, L".lnrprobedoc", nullptr, REG_SZ,
                                     L"LaunchorProbeDocument",
                                     sizeof(L"LaunchorProbeDocument")) == ERROR_SUCCESS &&
                   ::RegSetKeyValueW(
                       HKEY_CLASSES_ROOT, L"LaunchorProbeDocument\\shell\\open\\command", nullptr,
                       REG_SZ, command.c_str(),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  ~ProbeDocumentType() {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".lnrprobedoc");
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"LaunchorProbeDocument");
  }
  ProbeDocumentType(const ProbeDocumentType&) = delete;
  ProbeDocumentType& operator=(const ProbeDocumentType&) = delete;
  bool Registered() const { return m_registered; }

 private:
  bool m_registered = false;
};

// The window probe's window whose title ends with the text; null when none shows.
HWND WaitProbeWindowEndingWith(const std::string& end) {
  HWND found = nullptr;
  WaitUntil([&] {
    found = nullptr;
    for (HWND window = ::FindWindowExW(nullptr, nullptr, Wide(kWindowProbeClass).c_str(), nullptr);
         window != nullptr && found == nullptr;
         window = ::FindWindowExW(nullptr, window, Wide(kWindowProbeClass).c_str(), nullptr)) {
      wchar_t title[512];
      const std::string text = Utf8(std::wstring(title, ::GetWindowTextW(window, title, 512)));
      if (text.ends_with(end) && ::IsWindowVisible(window)) found = window;
    }
    return found != nullptr;
  });
  return found;
}

// A program entry and a document its program shows: run again, the program entry takes its own
// window, never the document's standing nearer its place, and the document's [REUSE] brings its
// window back rather than opening it a second time.
TEST(Reuse, ADocumentsWindowIsItsOwnAndIsNotOpenedTwice) {
  PlacementRun run;
  const ProbeDocumentType type(run.Program().Folder() / "window_probe.exe");
  ASSERT_TRUE(type.Registered());
  const std::string document = run.Program().Folder() / "notes.lnrprobedoc";
  run.Program().Folder().Write("notes.lnrprobedoc", "notes\r\n");
  const Place blankPlace{40, 40, 300, 200};
  const std::vector<std::string> group = {
      run.Entry(blankPlace.Modifier() + " [REUSE]", "title=Blank"), document + " [REUSE]"};
  run.RunGroup(group);
  const HWND blank = PlacementRun::WaitWindow("Blank");
  const HWND shown = WaitProbeWindowEndingWith("notes.lnrprobedoc");
  ASSERT_NE(blank, nullptr);
  ASSERT_NE(shown, nullptr) << ReadBytes(run.Log());
  ASSERT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  ASSERT_EQ(ProbeStarts(run), 2);

  // The blank window far away, the document's right where the blank one goes.
  MoveByHand(blank, {700, 450, 300, 200});
  MoveByHand(shown, blankPlace);

  run.RunGroup(group);
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  EXPECT_TRUE(WaitUntil([&] {
    return Stands(PlacementOf(blank), blankPlace.Rect(), SW_SHOWNORMAL);
  })) << Describe(PlacementOf(blank));
  EXPECT_TRUE(Stands(PlacementOf(shown), blankPlace.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(shown));
  EXPECT_EQ(ProbeStarts(run), 2);
}

// Two -e runs of one [REUSE] group at the same moment, as a key pressed twice: the second waits
// for the first and takes the window it started.
TEST(Reuse, TwoRunsOfOneGroupAtOnceStartItsProgramOnce) {
  const Place place{60, 80, 320, 200};
  PlacementRun run;
  run.RunGroup({run.Entry(place.Modifier() + " [REUSE]", "title=Twice")});
  ChildProcess second;
  ASSERT_TRUE(second.Start("\"" + run.Program().Program() + "\" -e Work", run.Program().Home()));
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  EXPECT_EQ(second.WaitForExit(kRunDeadline), 0u);
  const HWND window = PlacementRun::WaitWindow("Twice");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Stands(PlacementOf(window), place.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(window));
  EXPECT_EQ(ProbeStarts(run), 1);
}

// An entry that starts Launchor is never matched to the copy of Launchor in the tray, whose
// window shows: arranging the group leaves that window alone.
TEST(Reuse, AnEntryThatStartsLaunchorNeverTakesTheTrayCopysWindow) {
  Launchor tray;
  tray.Folder().Write("Launchor.LNR",
                      "Work\r\n\t" + tray.Program() + " [MAX] [P] -e Other\r\nOther\r\n");
  tray.Start("");
  // A second interactive start shows the running copy's window, which starts in the tray.
  ChildProcess show;
  ASSERT_TRUE(show.Start("\"" + tray.Program() + "\"", tray.Home()));
  EXPECT_EQ(show.WaitForExit(kRunDeadline), 0u);
  const HWND form = WaitVisible(tray.Process(), kFormClass);
  ASSERT_NE(form, nullptr);
  ChildProcess arrange;
  ASSERT_TRUE(arrange.Start("\"" + tray.Program() + "\" -a Work", tray.Home()));
  EXPECT_EQ(arrange.WaitForExit(kRunDeadline), 0u);
  EXPECT_FALSE(::IsZoomed(form));
  EXPECT_TRUE(::IsWindowVisible(form));
}

}  // namespace
}  // namespace launchor::testing
