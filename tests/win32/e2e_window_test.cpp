// The interactive program from outside, driven with the real pointer (xdotool on the tests' X
// display): the window, its controls found by their texts, the tray icon and its menu, the
// information panel, the status line, a second start. What it shows is read from its windows,
// what it started from the probe's records.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/child_process.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

TEST(LaunchorWindow, FirstStartShowsTheWindowAndTheTrayIcon) {
  REQUIRE_XDO();
  Launchor launchor;
  launchor.Start("");
  HWND form = WaitVisible(launchor.Process(), kFormClass);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(WindowText(form), kProductTitle);
  // Centred on the screen's work area.
  RECT work{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const POINT center = CenterOf(form);
  EXPECT_NEAR(center.x, (work.left + work.right) / 2, 2);
  EXPECT_NEAR(center.y, (work.top + work.bottom) / 2, 2);
  for (const char* caption : {"Menu ", "Help", "Info", "Hide", "Exit   "}) {
    EXPECT_NE(Child(form, "Button", caption), nullptr) << caption;
  }
  HWND tree = TreeOf(form);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(::IsWindowVisible(tree));
  EXPECT_TRUE(RootItems(tree).empty());
  EXPECT_TRUE(TrayIcon().has_value());

  // The pointer over the tree: its long hint in the status line; over a button: its hint as a
  // tooltip and in the status line.
  ASSERT_TRUE(MoveTo(CenterOf(tree)));
  EXPECT_TRUE(WaitUntil([&] { return ShowsLabel(form, "Use the right mousebutton !"); }));
  ASSERT_TRUE(MoveTo(CenterOf(Child(form, "Button", "Info"))));
  EXPECT_TRUE(WaitUntil([&] { return ShowsLabel(form, "Program information"); }));
  EXPECT_NE(WaitVisible(launchor.Process(), TOOLTIPS_CLASSA), nullptr);

  // The information panel takes the tree's place, and a click on it brings the tree back.
  ASSERT_TRUE(ClickAt(CenterOf(Child(form, "Button", "Info"))));
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(tree); }));
  EXPECT_TRUE(ShowsLabel(form, kProductTitle));
  EXPECT_FALSE(::IsWindowEnabled(Child(form, "Button", "Menu ")));
  RECT client{};
  ::GetWindowRect(tree, &client);
  ASSERT_TRUE(ClickAt({client.left + 6, client.top + 6}));
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(tree) != FALSE; }));
  EXPECT_TRUE(::IsWindowEnabled(Child(form, "Button", "Menu ")));

  // The close box hides the window; the program stays and answers.
  RECT placed{};
  ::GetWindowRect(form, &placed);
  ::PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitHidden(launchor.Process(), kFormClass));
  EXPECT_FALSE(launchor.WaitForExit(0).has_value());
  EXPECT_TRUE(Answers(form));

  // A double click on the tray icon shows it again; its Exit button ends the program and
  // takes the icon away.
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(ClickAt(*icon, "1", 2));
  ASSERT_EQ(WaitVisible(launchor.Process(), kFormClass), form);
  RECT shown{};
  ::GetWindowRect(form, &shown);
  EXPECT_EQ(shown.left, placed.left);  // where it was, not centred again
  EXPECT_EQ(shown.top, placed.top);
  ASSERT_TRUE(ClickAt(CenterOf(Child(form, "Button", "Exit   "))));
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
  EXPECT_EQ(launchor.Folder().Files().count("Launchor.LNR"), 0u);  // nothing changed
}

TEST(LaunchorWindow, TrayMenuPopsUpAtStartAndRunsTheGroupPicked) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string tree =
      "Work\r\n\t" + launchor.Entry("work") + "\r\nPlay\r\n\t" + launchor.Entry("play") + "\r\n";
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("");
  // Right-aligned at six sevenths of the screen width, opening upwards from its bottom edge.
  HWND menu = WaitVisible(launchor.Process(), kMenuClass);
  ASSERT_NE(menu, nullptr);
  RECT rect{};
  ::GetWindowRect(menu, &rect);
  EXPECT_NEAR(rect.right, (::GetSystemMetrics(SM_CXSCREEN) / 7) * 6, 2);
  EXPECT_NEAR(rect.bottom, ::GetSystemMetrics(SM_CYSCREEN), 2);
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kFormClass), nullptr);
  ASSERT_TRUE(ClickMenuItem(menu, false));  // the first group
  EXPECT_EQ(launchor.Started(1), Labels{"work"});

  // A right click on the tray icon opens the menu at the pointer: a group picked there runs, a
  // click elsewhere closes it, and its last item ends the program.
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  menu = OpenTrayMenu(launchor.Process(), *icon);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(ClickMenuItem(menu, false));
  EXPECT_EQ(launchor.Started(2), (Labels{"work", "work"}));
  menu = OpenTrayMenu(launchor.Process(), *icon);
  ASSERT_NE(menu, nullptr);
  ::GetWindowRect(menu, &rect);
  ASSERT_TRUE(ClickAt({rect.right + 300, rect.bottom + 300}));  // elsewhere
  EXPECT_TRUE(WaitHidden(launchor.Process(), kMenuClass));
  menu = OpenTrayMenu(launchor.Process(), *icon);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(ClickMenuItem(menu, true));
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);  // unchanged, not rewritten
}

// Told to end while its tray menu is open (a close request, the session ending), the program
// closes the menu and ends: the menu's own loop must not swallow the request.
TEST(LaunchorWindow, ToldToEndWhileItsTrayMenuIsOpenItEnds) {
  Launchor launchor;
  const std::string tree = "Work\r\n\t" + launchor.Entry("work") + "\r\n";
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("");
  ASSERT_NE(WaitVisible(launchor.Process(), kMenuClass), nullptr);
  HWND form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle);
  ASSERT_NE(form, nullptr);
  ::PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Started(0), Labels{});
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);
}

// Picks a group of the tray menu: the first with the pointer, a later one from the keyboard.
bool PickTrayGroup(const Launchor& launchor, POINT icon, int index = 0) {
  HWND menu = OpenTrayMenu(launchor.Process(), icon);
  if (menu == nullptr) return false;
  if (index == 0) return ClickMenuItem(menu, false);
  for (int i = 0; i <= index; ++i) ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  return ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0) != FALSE;
}

// Told to end while a group picked in the tray menu pauses, the program ends: the pause's own
// message handling must leave the quit request for the message loop, also when the tray's
// notification reached the program inside the loop's wait for the next message (as Wine's does).
TEST(LaunchorWindow, ToldToEndWhileATrayMenuRunPausesItEnds) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string tree =
      "Work\r\n\t" + (launchor.Folder() / "probe.exe") + " [DELAY 600] [P] work\r\n";
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("-m");
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(PickTrayGroup(launchor, *icon));
  EXPECT_EQ(launchor.Started(1), Labels{"work"});  // the run now pauses for ten minutes
  HWND form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle);
  ASSERT_NE(form, nullptr);
  ::PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);
}

// Clicks a box's button with the real pointer, the box raised first as a click on it would.
bool ClickBoxButton(HWND box, const std::string& caption) {
  HWND button = Child(box, "Button", caption);
  if (button == nullptr) return false;
  const POINT center = CenterOf(button);
  ::SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return WaitUntil([&] { return ::WindowFromPoint(center) == button; }, kDeadline) &&
         ClickAt(center);
}

// A box of a tray-menu run lets the tray in: a second group picked meanwhile runs inside the
// box's wait. When the box was answered during that run and the run then paused, the pause took
// the message the box's wait needed to end: the box stayed open, never shown again, and the
// window it had disabled stayed disabled.
TEST(LaunchorWindow, ABoxAnsweredWhileAnotherTrayRunPausesClosesAndFreesTheWindow) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string tree = "Fail\r\n\tnothere.exe\r\nPause\r\n\t" +
                           (launchor.Folder() / "probe.exe") + " [DELAY 10] [P] work\r\n";
  launchor.Folder().Write("Launchor.LNR", tree);
  launchor.Start("-m");
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  HWND form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle);
  ASSERT_NE(form, nullptr);

  ASSERT_TRUE(PickTrayGroup(launchor, *icon));
  HWND box = WaitVisible(launchor.Process(), kDialogClass);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(PickTrayGroup(launchor, *icon, 1));  // while the box is open
  EXPECT_EQ(launchor.Started(1), Labels{"work"});  // the run now pauses for ten seconds
  const DWORD paused = ::GetTickCount();

  ASSERT_TRUE(ClickBoxButton(box, "OK"));
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(box); }));
  // The user moves on. (A button under the pointer gets timer messages, which would wake the
  // box's wait by chance.)
  ASSERT_TRUE(MoveTo({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1}));
  ASSERT_LT(::GetTickCount() - paused, 10000u) << "the box was answered after the pause";
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "the box is still open, unseen";
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(form) != FALSE; }));
  ::PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), tree);
}

// A run from the tray while the window is hidden shows its box on its own; the window shown
// meanwhile is disabled until the box is answered, and it came up over the box and hid it.
TEST(LaunchorWindow, ShownWhileABoxIsOpenTheWindowBringsTheBoxForward) {
  REQUIRE_XDO();
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Fail\r\n\tnothere.exe\r\n");
  launchor.Start("-m");
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(PickTrayGroup(launchor, *icon));
  HWND box = WaitVisible(launchor.Process(), kDialogClass);
  ASSERT_NE(box, nullptr);
  HWND ok = Child(box, "Button", "OK");
  ASSERT_NE(ok, nullptr);

  ASSERT_TRUE(ClickAt(*icon, "1", 2));
  HWND form = WaitVisible(launchor.Process(), kFormClass);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return ::WindowFromPoint(CenterOf(ok)) == ok; }))
      << "the box lies behind the window";
  ASSERT_TRUE(ClickAt(CenterOf(ok)));
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box) && ::IsWindowEnabled(form); }));
  EXPECT_TRUE(Window(launchor).End(launchor));
}

TEST(LaunchorWindow, NoStartMenuShowsNothingUntilAsked) {
  REQUIRE_XDO();
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\ta.exe\r\nPlay\r\n");
  launchor.Start("-m");
  HANDLE process =
      ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, launchor.Process());
  ASSERT_NE(process, nullptr);
  ASSERT_TRUE(TrayIcon().has_value());
  EXPECT_EQ(::WaitForInputIdle(process, kDeadline), 0u);
  ::CloseHandle(process);
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kMenuClass), nullptr);
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kFormClass), nullptr);

  // Shown from the tray, the tree shows the groups of the file.
  ASSERT_TRUE(ClickAt(*TrayIcon(), "1", 2));
  HWND form = WaitVisible(launchor.Process(), kFormClass);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(RootItems(TreeOf(form)), (Labels{"Work", "Play"}));

  // A second interactive start on the same tree file shows the running program and ends.
  ::PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
  ChildProcess second;
  ASSERT_TRUE(
      second.Start("\"" + (launchor.Folder() / "Launchor.exe") + "\"", launchor.Folder().Path()));
  EXPECT_EQ(second.WaitForExit(kDeadline), 0u);
  EXPECT_EQ(WaitVisible(launchor.Process(), kFormClass), form);

  // A close request while the window is hidden ends the program.
  ::PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitHidden(launchor.Process(), kFormClass));
  ::PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(launchor.WaitForExit(), 0u);
}

}  // namespace
}  // namespace launchor::testing
