#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_desktop.hpp"
#include "launch/window_closing.hpp"

namespace launchor {
namespace {

using fakes::FakeDesktop;

// A desktop with a program of several windows, one of the same file name in another folder,
// Launchor's own window, the shell with its desktop and two folders, a writer with documents and
// a browser.
void LayOut(FakeDesktop& desktop) {
  const WindowPlacement place{{10, 10, 410, 310}, WindowShow::Normal};
  desktop.programs = {{desktop.ownProcess, "C:\\Tools\\Launchor.exe"},
                      {7, "C:\\Tools\\edit.exe"},
                      {8, "C:\\Other\\edit.exe"},
                      {10, "C:\\Windows\\explorer.exe"},
                      {11, "C:\\Apps\\writer.exe"},
                      {12, "C:\\Web\\browser.exe"}};
  desktop.Show(0x11, 7, place, "one - Edit");
  desktop.Show(0x12, 7, place, "two - Edit");
  desktop.Show(0x21, 8, place, "other - Edit");
  desktop.Show(0x41, desktop.ownProcess, place, "Launchor");
  desktop.Show(0x51, 10, place, "Program Manager");
  desktop.shellWindows = {0x51};
  desktop.Show(0x52, 10, place, "Docs");
  desktop.Show(0x53, 10, place, "Music");
  desktop.folderWindows = {{0x52, "C:\\Docs"}, {0x53, "C:\\Users\\Me\\Music\\"}};
  desktop.Show(0x61, 11, place, "report.txt - Writer");
  desktop.Show(0x62, 11, place, "old report.txt.bak - Writer");
  desktop.Show(0x63, 11, place, "*REPORT.TXT - Writer");
  desktop.Show(0x64, 11, place, "report - Writer");
  desktop.Show(0x65, 11, place, "C:\\Docs\\report.txt [read only] - Writer");
  desktop.Show(0x66, 11, place, "myreport.txt - Writer");
  desktop.programFor = {{"C:\\Docs\\report.txt", "C:\\Apps\\writer.exe"},
                        {"https://example.com/report.txt", "C:\\Web\\browser.exe"}};
  desktop.Show(0x71, 12, place, "report.txt - Browser");
}

TEST(WindowClosing, EachEntryAsksTheWindowsItOpenedAndNoOthers) {
  struct Case {
    const char* line;
    std::vector<NativeHandle> asked;
  } cases[] = {
      // A program by its path: every window of it, not another program of its file name.
      {"C:\\Tools\\edit.exe [P] a.txt", {0x12, 0x11}},
      {"\"c:\\tools\\EDIT.EXE\" [MAX] [AT 1,2,300,200]", {0x12, 0x11}},
      // By a bare name: the program of that name in any folder.
      {"edit.exe [REUSE]", {0x21, 0x12, 0x11}},
      // The document's windows of the program its type opens, by the caption.
      {"C:\\Docs\\report.txt", {0x65, 0x63, 0x61}},
      // A folder's Explorer windows, the folder written either way.
      {"C:\\Docs\\", {0x52}},
      {"c:\\users\\me\\music", {0x53}},
      // A folder no window shows, a web address, a drive substitution: nothing.
      {"C:\\Films", {}},
      {"https://example.com/report.txt", {}},
      {"[SUBST Q: C:\\Docs]", {}},
      // Launchor itself, and the shell's desktop among Explorer's windows.
      {"C:\\Tools\\Launchor.exe", {}},
      {"explorer.exe", {0x53, 0x52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FakeDesktop desktop;
    LayOut(desktop);
    const std::vector<std::string> lines = {c.line};
    const std::vector<CloseRequest> requests = AskToCloseGroup(desktop, lines);
    EXPECT_EQ(desktop.closeAsked, c.asked);
    EXPECT_TRUE(ClosingDone(desktop, requests));
    EXPECT_TRUE(StillOpen(desktop, lines, requests).empty());
  }
}

TEST(WindowClosing, TheCaptionNamesTheFileWithItsExtension) {
  struct Case {
    const char* caption;
    bool names;
  } cases[] = {
      {"report.txt", true},
      {"report.txt - Notepad", true},
      {"*Report.TXT - Notepad", true},
      {"C:\\Docs\\report.txt - Editor", true},
      {"Editor - [report.txt]", true},
      {"\"report.txt\" (read only)", true},
      {"report - Word", false},
      {"myreport.txt - Notepad", false},
      {"report.txt.bak - Notepad", false},
      {"report.txt2", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptionNamesFile(c.caption, "report.txt"), c.names) << c.caption;
  }
  EXPECT_FALSE(CaptionNamesFile("anything", ""));
}

// The wait: a program's process ends with its last window; a document's window goes, its
// program lives on; the shell never ends, its window goes. A window that refuses, or that the
// request cannot reach, is still open and named by its entry, once.
TEST(WindowClosing, WaitsForProcessesAndWindowsAndNamesWhatStaysOpen) {
  FakeDesktop desktop;
  LayOut(desktop);
  desktop.refusesClose = {0x12};
  desktop.elevatedProcesses = {8};
  const std::vector<std::string> lines = {"C:\\Tools\\edit.exe", "C:\\Docs\\report.txt",
                                          "C:\\Other\\edit.exe", "explorer.exe", "C:\\Docs"};
  const std::vector<CloseRequest> requests = AskToCloseGroup(desktop, lines);
  // The elevated program's window was never asked; the folder's window, found twice, once.
  EXPECT_EQ(desktop.closeAsked,
            (std::vector<NativeHandle>{0x12, 0x11, 0x65, 0x63, 0x61, 0x53, 0x52}));
  EXPECT_FALSE(ClosingDone(desktop, requests));
  EXPECT_EQ(StillOpen(desktop, lines, requests), (std::vector<std::string>{"edit.exe"}));
  // The refusing window's program keeps running with it; the shell and the writer run on.
  EXPECT_TRUE(desktop.ProcessAlive(10));
  EXPECT_TRUE(desktop.ProcessAlive(11));
  desktop.Close(0x12);
  EXPECT_TRUE(ClosingDone(desktop, requests));
  // The elevated window stands: it is named, though nothing awaits it.
  EXPECT_EQ(StillOpen(desktop, lines, requests), (std::vector<std::string>{"edit.exe"}));
  EXPECT_EQ(requests[6].line, 3u);
  EXPECT_EQ(requests[6].process, 0u);
  desktop.Close(0x21);
  EXPECT_TRUE(StillOpen(desktop, lines, requests).empty());
}

TEST(WindowClosing, AProgramStillRunningWithoutItsWindowsIsStillOpen) {
  FakeDesktop desktop;
  LayOut(desktop);
  const std::vector<std::string> lines = {"C:\\Tools\\edit.exe"};
  const std::vector<CloseRequest> requests = AskToCloseGroup(desktop, lines);
  // Its windows are gone, its process not yet: it may be saving.
  desktop.endedProcesses.clear();
  EXPECT_FALSE(ClosingDone(desktop, requests));
  EXPECT_EQ(StillOpen(desktop, lines, requests), (std::vector<std::string>{"edit.exe"}));
}

}  // namespace
}  // namespace launchor
