#include <gtest/gtest.h>

#include <functional>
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
  desktop.Find(0x52)->facts.kind = WindowKind::Explorer;
  desktop.Find(0x53)->facts.kind = WindowKind::Explorer;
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
      // Launchor itself, and the shell's desktop among Explorer's windows; Explorer's windows
      // show folders that are not the group's, and are left to their user.
      {"C:\\Tools\\Launchor.exe", {}},
      {"explorer.exe", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FakeDesktop desktop;
    LayOut(desktop);
    WindowClosing closing(desktop, {c.line});
    EXPECT_EQ(desktop.closeAsked, c.asked);
    EXPECT_TRUE(closing.Done());
    EXPECT_TRUE(closing.StillOpen().empty());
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
  {
    WindowClosing closing(desktop, lines);
    // The elevated program's window was never asked; the folder's window, found twice, once.
    EXPECT_EQ(desktop.closeAsked, (std::vector<NativeHandle>{0x12, 0x11, 0x65, 0x63, 0x61, 0x52}));
    EXPECT_FALSE(closing.Done());
    EXPECT_EQ(closing.StillOpen(), (std::vector<std::string>{"edit.exe"}));
    // The refusing window's program keeps running with it; the shell and the writer run on.
    EXPECT_TRUE(desktop.ProcessAlive(10));
    EXPECT_TRUE(desktop.ProcessAlive(11));
    desktop.Close(0x12);
    EXPECT_TRUE(closing.Done());
    // The elevated window stands: it is named, though nothing awaits it. The shell's process is
    // held by no request.
    EXPECT_EQ(closing.StillOpen(), (std::vector<std::string>{"edit.exe"}));
    ASSERT_EQ(closing.Requests().size(), 7u);
    EXPECT_EQ(closing.Requests()[5].window.window, 0x21u);
    EXPECT_EQ(closing.Requests()[6].line, 3u);
    EXPECT_EQ(closing.Requests()[6].process, 0u);
    desktop.Close(0x21);
    EXPECT_TRUE(closing.StillOpen().empty());
  }
  // Every process held for the wait is let go with it.
  EXPECT_TRUE(desktop.held.empty());
}

TEST(WindowClosing, AProgramStillRunningWithoutItsWindowsIsStillOpen) {
  FakeDesktop desktop;
  LayOut(desktop);
  // Its windows go, its process not yet: it may be saving.
  desktop.lingering = {7};
  WindowClosing closing(desktop, {"C:\\Tools\\edit.exe"});
  EXPECT_FALSE(closing.Done());
  EXPECT_EQ(closing.StillOpen(), (std::vector<std::string>{"edit.exe"}));
  desktop.EndProcess(7);
  EXPECT_TRUE(closing.Done());
}

// The program ended and another process took its number at once: the closing holds the process
// it asked, so the newcomer is no program that did not close.
TEST(WindowClosing, ANumberGivenAgainIsNoProgramStillOpen) {
  FakeDesktop desktop;
  LayOut(desktop);
  WindowClosing closing(desktop, {"C:\\Tools\\edit.exe"});
  desktop.NumberTakenAgain(7, "C:\\Apps\\mail.exe");
  desktop.Show(0x81, 7, {{0, 0, 100, 100}}, "Mail");
  EXPECT_TRUE(closing.Done());
  EXPECT_TRUE(closing.StillOpen().empty());
}

// A program that answers with a question is asking while it stands; the question comes to the
// front once. Windows that showed before the request ask nothing.
TEST(WindowClosing, AQuestionStandsWhileItShowsAndComesToTheFrontOnce) {
  const WindowPlacement place{{100, 100, 300, 200}, WindowShow::Normal};
  struct Case {
    const char* name;
    std::function<void(FakeDesktop&)> before;  // the desktop as the request finds it
    std::function<void(FakeDesktop&)> after;   // what the program does when asked
    std::vector<NativeHandle> broughtToFront;
  } cases[] = {
      {"a window owned by the one asked",
       nullptr,
       [&](FakeDesktop& d) {
         d.Show(0x91, 7, place, "Save changes?");
         d.Find(0x91)->facts.owner = 0x11;
       },
       {0x91}},
      {"owned by a window that the one asked owns",
       nullptr,
       [&](FakeDesktop& d) {
         d.Show(0x91, 7, place, "Options");
         d.Find(0x91)->facts.owner = 0x11;
         d.Show(0x92, 7, place, "Are you sure?");
         d.Find(0x92)->facts.owner = 0x91;
       },
       {0x92}},
      {"the window asked disabled, its question of no owner",
       nullptr,
       [&](FakeDesktop& d) {
         d.Find(0x11)->facts.enabled = false;
         d.Show(0x91, 7, place, "Save changes?");
       },
       {0x91}},
      {"the window asked disabled and nothing else shown",
       nullptr,
       [](FakeDesktop& d) { d.Find(0x11)->facts.enabled = false; },
       {0x11}},
      {"an owned window there before the request",
       [&](FakeDesktop& d) {
         d.Show(0x91, 7, place, "Find");
         d.Find(0x91)->facts.owner = 0x11;
       },
       nullptr,
       {}},
      {"disabled under a dialog of its own that stood before the request",
       [&](FakeDesktop& d) {
         d.Show(0x91, 7, place, "Options");
         d.Find(0x91)->facts.owner = 0x11;
         d.Find(0x11)->facts.enabled = false;
       },
       nullptr,
       {0x91}},
      {"a window of another program",
       nullptr,
       [&](FakeDesktop& d) {
         d.Show(0x91, 8, place, "Save changes?");
         d.Find(0x91)->facts.owner = 0x11;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop desktop;
    LayOut(desktop);
    if (c.before) c.before(desktop);
    desktop.refusesClose = {0x11, 0x12, 0x91};
    WindowClosing closing(desktop, {"C:\\Tools\\edit.exe"});
    if (c.after) {
      EXPECT_FALSE(closing.QuestionStands());
      c.after(desktop);
    }
    const bool asks = !c.broughtToFront.empty();
    EXPECT_EQ(closing.QuestionStands(), asks);
    EXPECT_EQ(closing.QuestionStands(), asks);
    EXPECT_EQ(desktop.broughtToFront, c.broughtToFront);
  }
}

// A console's window is never asked: its close would end the programs in it. An Explorer window
// is asked only when each of its tabs shows a folder of the group. Both are named as left open.
TEST(WindowClosing, ConsolesAndExplorerWindowsOfOtherFoldersAreLeftToTheirUser) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<FolderWindow> tabs;
    std::vector<NativeHandle> asked;
    std::vector<std::string> left;
  } cases[] = {
      {"a console", {"cmd.exe", "C:\\Tools\\edit.exe"}, {}, {0x12, 0x11}, {"cmd.exe"}},
      {"a tab of another folder",
       {"C:\\Docs"},
       {{0x52, "C:\\Docs"}, {0x52, "C:\\Films"}},
       {},
       {"Docs"}},
      {"every tab of the group",
       {"C:\\Docs", "C:\\Films\\"},
       {{0x52, "C:\\Films"}, {0x52, "c:\\docs\\"}},
       {0x52},
       {}},
      {"a tab of This PC", {"C:\\Docs"}, {{0x52, "C:\\Docs"}, {0x52, ""}}, {}, {"Docs"}},
      {"Explorer's window by its program, tabs untold", {"explorer.exe"}, {}, {}, {"explorer.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop desktop;
    LayOut(desktop);
    desktop.programs[9] = "C:\\Windows\\System32\\cmd.exe";
    desktop.Show(0x91, 9, {{0, 0, 600, 400}}, "Command Prompt");
    desktop.Find(0x91)->facts.kind = WindowKind::Console;
    desktop.folderWindows = c.tabs;
    WindowClosing closing(desktop, c.lines);
    EXPECT_EQ(desktop.closeAsked, c.asked);
    EXPECT_EQ(closing.LeftOpen(), c.left);
    EXPECT_TRUE(closing.StillOpen().empty());
  }
}

// The box that names what stays open keeps clear of every window of the programs it names, the
// windows that closed and other programs' aside.
TEST(WindowClosing, TheNamedProgramsWindowsAreWhereTheyShow) {
  FakeDesktop desktop;
  LayOut(desktop);
  desktop.refusesClose = {0x12};
  desktop.Find(0x12)->facts.placement = {{500, 500, 900, 800}, WindowShow::Normal};
  desktop.lingering = {7};
  desktop.Show(0x13, 7, {{0, 0, 0, 0}, WindowShow::Minimized}, "Edit minimized");
  desktop.refusesClose.push_back(0x13);
  desktop.Show(0x14, 7, {{1, 2, 3, 4}, WindowShow::Maximized}, "Edit maximized");
  desktop.refusesClose.push_back(0x14);
  WindowClosing closing(desktop, {"C:\\Tools\\edit.exe", "C:\\Docs\\report.txt"});
  EXPECT_EQ(closing.NamedWindows(),
            (std::vector<PixelRect>{{0, 0, 1920, 1040}, {500, 500, 900, 800}}));
}

}  // namespace
}  // namespace launchor
