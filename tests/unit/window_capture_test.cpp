#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_desktop.hpp"
#include "launch/window_capture.hpp"

namespace launchor {
namespace {

using fakes::FakeDesktop;

TEST(WindowCapture, ListsOtherProgramsWindowsAsEntries) {
  FakeDesktop desktop;
  desktop.programs = {{7, "C:\\Program Files\\Editor\\edit.exe"},
                      {8, "C:\\Tools\\term.exe"},
                      {9, ""},
                      {desktop.ownProcess, "C:\\Tools\\Launchor.exe"}};
  desktop.Show(0x1, 7, {{10, 20, 810, 620}, WindowShow::Maximized}, "Notes - Editor");
  desktop.Show(0x2, 8, {{-1900, 5, -900, 605}, WindowShow::Minimized}, "Термінал");
  desktop.Show(0x3, desktop.ownProcess, {{0, 0, 100, 100}, WindowShow::Normal}, "Launchor");
  desktop.Show(0x4, 9, {{0, 0, 100, 100}, WindowShow::Normal}, "unknown program");
  desktop.Show(0x5, 7, {{0, 0, 0, 100}, WindowShow::Normal}, "no size");
  desktop.Show(0x6, 7, {{0, 0, 40000, 100}, WindowShow::Normal}, "wider than an entry holds");
  desktop.Show(0x7, 7, {{0, 0, 100, 100}, WindowShow::Normal}, "palette");
  desktop.windows.front().facts.toolWindow = true;
  desktop.Show(0x8, 7, {{0, 0, 100, 100}, WindowShow::Normal}, "Find");
  desktop.windows.front().facts.owned = true;
  desktop.Show(0x9, 8, {{30, 40, 330, 240}, WindowShow::Normal}, "Shell");
  const std::vector<CapturedWindow> captured = WindowsToCapture(desktop);
  std::vector<std::string> lines;
  for (const CapturedWindow& window : captured) {
    lines.push_back(window.title + ": " + CapturedEntry(window) + " | " +
                    PlaceText(window.placement.normal) + " | " + ShowText(window.placement.show));
  }
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "Shell: C:\\Tools\\term.exe [AT 30,40,300,200] [REUSE] | 30, 40  300 x 200 | Normal",
          "Термінал: C:\\Tools\\term.exe [AT -1900,5,1000,600] [MIN] [REUSE] | -1900, 5  "
          "1000 x 600 | Minimized",
          "Notes - Editor: C:\\Program Files\\Editor\\edit.exe [AT 10,20,800,600] "
          "[MAX] [REUSE] | 10, 20  800 x 600 | Maximized",
      }));
}

// An Explorer window whose folder the shell tells opens again at that folder; one it tells
// nothing of (This PC) is Explorer started anew, as any program.
TEST(WindowCapture, AnExplorerWindowIsTheFolderItShows) {
  FakeDesktop desktop;
  desktop.programs = {{7, "C:\\Windows\\explorer.exe"}, {8, "C:\\Tools\\term.exe"}};
  desktop.Show(0x1, 7, {{10, 20, 810, 620}, WindowShow::Normal}, "Documents");
  desktop.Show(0x2, 7, {{0, 0, 300, 200}, WindowShow::Maximized}, "This PC");
  desktop.Show(0x3, 8, {{5, 5, 105, 105}, WindowShow::Minimized}, "Shell");
  desktop.Show(0x4, 7, {{30, 30, 330, 230}, WindowShow::Minimized}, "Работа");
  // The shell's list also holds windows that show nothing to capture: no window for them here.
  desktop.folderWindows = {
      {0x9, "C:\\Hidden"}, {0x4, "D:\\Проекти\\Work"}, {0x1, "C:\\Users\\Ann\\Documents"}};
  std::vector<std::string> lines;
  for (const CapturedWindow& window : WindowsToCapture(desktop)) {
    lines.push_back(CapturedEntry(window));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "D:\\Проекти\\Work [AT 30,30,300,200] [MIN] [REUSE]",
                       "C:\\Tools\\term.exe [AT 5,5,100,100] [MIN] [REUSE]",
                       "C:\\Windows\\explorer.exe [AT 0,0,300,200] [MAX] [REUSE]",
                       "C:\\Users\\Ann\\Documents [AT 10,20,800,600] [REUSE]",
                   }));
}

}  // namespace
}  // namespace launchor
