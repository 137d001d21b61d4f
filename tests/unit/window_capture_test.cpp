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
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Shell: C:\\Tools\\term.exe [AT 30,40,300,200] | 30, 40  300 x 200 | Normal",
                       "Термінал: C:\\Tools\\term.exe [AT -1900,5,1000,600] [MIN] | -1900, 5  "
                       "1000 x 600 | Minimized",
                       "Notes - Editor: C:\\Program Files\\Editor\\edit.exe [AT 10,20,800,600] "
                       "[MAX] | 10, 20  800 x 600 | Maximized",
                   }));
}

}  // namespace
}  // namespace launchor
