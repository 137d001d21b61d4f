// Keyboard shortcuts from outside: a combination pressed with real keys (xdotool) while another
// program's window has the keyboard, the shortcut key dialog driven as a user drives it, and a
// combination that another program holds.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/helper_window.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

// The program started in the tray on one group, Work, whose entry is the probe labelled "work",
// with the shortcuts file's one line.
void StartWithKeys(Launchor& launchor, const std::string& keysLine) {
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\t" + launchor.Entry("work") + "\r\n");
  launchor.Folder().Write("Launchor.keys", keysLine + "\r\n");
  launchor.Start("-m");
}

// Ends a program in the tray as a close request to its window does.
void End(Launchor& launchor) {
  HWND form = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    return (form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle)) != nullptr;
  }));
  ::PostMessageA(form, WM_CLOSE, 0, 0);
  if (::IsWindowVisible(form)) ::PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_TRUE(launchor.WaitForExit().has_value());
}

TEST(LaunchorShortcut, AKeyRunsItsGroupWhileAnotherProgramHasTheKeyboard) {
  REQUIRE_XDO();
  Launchor launchor;
  StartWithKeys(launchor, "Ctrl+Alt+K = Work");
  ASSERT_TRUE(WaitUntil([] { return !Free(MOD_CONTROL | MOD_ALT, 'K'); }))
      << "the program never took its combination";
  HelperWindow helper;
  ASSERT_TRUE(helper.Press("ctrl+alt+k"));
  EXPECT_EQ(launchor.Started(1), std::vector<std::string>{"work"});
  End(launchor);
  // Let go with the program.
  EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'K'));
}

// The numbers for the second key are shown by the native tests: without a window manager Wine
// leaves the keyboard with the window that had it, so the open menu hears no key here.
TEST(LaunchorShortcut, TheMenuKeyPopsTheGroupMenuUp) {
  REQUIRE_XDO();
  Launchor launchor;
  StartWithKeys(launchor, "menu = Ctrl+Alt+M");
  ASSERT_TRUE(WaitUntil([] { return !Free(MOD_CONTROL | MOD_ALT, 'M'); }));
  HelperWindow helper;
  ASSERT_TRUE(helper.Press("ctrl+alt+m"));
  ASSERT_NE(WaitVisible(launchor.Process(), kMenuClass), nullptr);
  // A click elsewhere closes it, as it closes any menu; one that comes before the menu holds the
  // pointer is lost, and a user clicks again.
  EXPECT_TRUE(WaitUntil([&] {
    return ClickAt(POINT{900, 700}) && WaitHidden(launchor.Process(), kMenuClass, 3000);
  }));
  End(launchor);
}

// Shows the window from the tray icon and opens the shortcut key dialog of the group Work.
void OpenWorksShortcutDialog(const Launchor& launchor, Dialog& dialog) {
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(ClickAt(*icon, "1", 2));
  Window window(launchor);
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(window.Choose(kShortcutKey));
  dialog = WaitDialog(launchor.Process(), "Shortcut key");
  ASSERT_NE(dialog.window, nullptr);
}

TEST(LaunchorShortcut, TheDialogTakesACombinationAsItIsPressed) {
  REQUIRE_XDO();
  // Another program holds Ctrl+Alt+J: the stored shortcut shows as not working.
  ASSERT_NE(::RegisterHotKey(nullptr, 0x7001, MOD_CONTROL | MOD_ALT, 'J'), FALSE);
  Launchor launchor;
  StartWithKeys(launchor, "Ctrl+Alt+J = Work");
  Dialog dialog;
  ASSERT_NO_FATAL_FAILURE(OpenWorksShortcutDialog(launchor, dialog));
  EXPECT_EQ(dialog.prompt, "Runs Work from anywhere:");
  EXPECT_NE(Child(dialog.window, "Static", "Not working: another program holds it"), nullptr);
  // The field has the keyboard: the keys pressed are the new combination.
  ASSERT_TRUE(Xdo({"key", "ctrl+alt+n"}).has_value());
  ASSERT_TRUE(WaitUntil([&] { return ShortcutFieldKeys(dialog.window) == MAKEWORD('N', 2 | 4); }));
  ASSERT_TRUE(ClickAt(CenterOf(dialog.Button(IDOK))));
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog.window); }));
  ASSERT_TRUE(WaitUntil([&] {
    return launchor.Folder().Read("Launchor.keys").find("Ctrl+Alt+N = Work") != std::string::npos;
  }));
  HelperWindow helper;
  ASSERT_TRUE(helper.Press("ctrl+alt+n"));
  EXPECT_EQ(launchor.Started(1), std::vector<std::string>{"work"});
  ::UnregisterHotKey(nullptr, 0x7001);
  End(launchor);
}

// The key of a group that is not in the tree stays: pressed, it says so, and the dialog lists it,
// to be checked and removed with OK.
TEST(LaunchorShortcut, AKeyOfAGroupNotInTheTreeStaysUntilTheDialogRemovesIt) {
  REQUIRE_XDO();
  Launchor launchor;
  StartWithKeys(launchor, "Ctrl+Alt+K = Work\r\nCtrl+Alt+G = Gone");
  ASSERT_TRUE(WaitUntil([] { return !Free(MOD_CONTROL | MOD_ALT, 'G'); }));
  {
    BoxWatcher box(IDOK, 1, {}, kDeadline, launchor.Process());
    HelperWindow helper;
    ASSERT_TRUE(helper.Press("ctrl+alt+g"));
    const std::optional<SeenBox> seen = box.Result();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, "Gone was not found !");
  }
  Dialog dialog;
  ASSERT_NO_FATAL_FAILURE(OpenWorksShortcutDialog(launchor, dialog));
  EXPECT_EQ(ShortcutFieldKeys(dialog.window), MAKEWORD('K', 2 | 4));
  HWND list = Child(dialog.window, WC_LISTVIEWA, "");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
  // The row clicked has the keyboard: Space checks it.
  RECT place{};
  ASSERT_TRUE(::GetWindowRect(list, &place));
  const auto checked = [&] {
    return (::SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK) >> 12) == 2;
  };
  ASSERT_TRUE(WaitUntil([&] {
    return ClickAt(POINT{place.left + 60, place.top + 8}) && Xdo({"key", "space"}).has_value() &&
           WaitUntil(checked, 2000);
  }));
  ASSERT_TRUE(ClickAt(CenterOf(dialog.Button(IDOK))));
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog.window); }));
  EXPECT_TRUE(WaitUntil([&] {
    return launchor.Folder().Read("Launchor.keys") == "Ctrl+Alt+K = Work\r\n";
  })) << launchor.Folder().Read("Launchor.keys");
  EXPECT_TRUE(WaitUntil([] { return Free(MOD_CONTROL | MOD_ALT, 'G'); }));
  End(launchor);
}

}  // namespace
}  // namespace launchor::testing
