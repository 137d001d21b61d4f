// Launchor.keys from outside: a tree file that is missing or empty at start (moved aside, not
// synced yet) costs neither the shortcut keys nor this copy's logon runs, and a keys file edited
// by hand while the program runs is followed, its new key taken and its lines kept when a
// shortcut is changed in the window afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/helper_window.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/wide_text.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

using ::testing::PrintToString;

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The Run key's values that start this copy of the program, by name.
using RunValues = std::map<std::string, std::string>;

RunValues ValuesOf(const Launchor& launchor) {
  RunValues values;
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return values;
  }
  const std::string start = "\"" + launchor.Program() + "\" ";
  for (DWORD index = 0;; ++index) {
    wchar_t name[16384];
    DWORD nameSize = std::size(name);
    wchar_t data[4096];
    DWORD dataSize = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result = ::RegEnumValueW(key, index, name, &nameSize, nullptr, &type,
                                        reinterpret_cast<BYTE*>(data), &dataSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_SZ) continue;
    data[dataSize / sizeof(wchar_t)] = L'\0';
    const std::string text = Utf8(data);
    if (text.starts_with(start)) values[Utf8(name)] = text;
  }
  ::RegCloseKey(key);
  return values;
}

// Takes this copy's values out of the Run key however the test ends: its folder is its own, so
// no other program's value is touched.
class RunValuesRemoved {
 public:
  explicit RunValuesRemoved(const Launchor& launchor) : m_launchor(launchor) {}
  ~RunValuesRemoved() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
      return;
    }
    for (const auto& [name, data] : ValuesOf(m_launchor))
      ::RegDeleteValueW(key, Wide(name).c_str());
    ::RegCloseKey(key);
  }
  RunValuesRemoved(const RunValuesRemoved&) = delete;
  RunValuesRemoved& operator=(const RunValuesRemoved&) = delete;

 private:
  const Launchor& m_launchor;
};

// Shows the window from the tray icon, as a user does with a double click.
bool ShowFromTray() {
  const std::optional<POINT> icon = TrayIcon();
  return icon.has_value() && ClickAt(*icon, "1", 2);
}

// Ends a program whose window is hidden as a close request does.
void EndInTray(const Launchor& launchor) {
  HWND form = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    return (form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle)) != nullptr;
  }));
  ::PostMessageA(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
}

TEST(LaunchorKeysFile, AMissingEmptyOrGarbageTreeFileKeepsTheKeysAndTheLogonRuns) {
  REQUIRE_XDO();
  Launchor launchor;
  RunValuesRemoved removed(launchor);
  const std::string keys = "; my keys\r\nCtrl+Alt+W = Work\r\n";
  launchor.Folder().Write("Launchor.keys", keys);
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\t" + launchor.Entry("work") + "\r\n");

  // Work is made to run at logon through the window, as a user does.
  launchor.Start("-m");
  ASSERT_TRUE(ShowFromTray());
  {
    Window window(launchor);
    ASSERT_NE(window.Tree(), nullptr);
    ASSERT_TRUE(window.Select({"Work"}));
    ASSERT_TRUE(window.Choose(kRunAtLogon));
    ASSERT_TRUE(WaitUntil([&] { return ValuesOf(launchor).size() == 1; }));
    ASSERT_TRUE(window.End(launchor));
  }
  const RunValues runs = ValuesOf(launchor);
  ASSERT_EQ(launchor.Folder().Read("Launchor.keys"), keys);

  // No tree file: the window shows, empty, and Exit ends the program.
  ASSERT_NE(::DeleteFileW(Wide(launchor.Folder() / "Launchor.LNR").c_str()), FALSE);
  launchor.Start("");
  {
    HWND form = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      form = FindProcessWindow(launchor.Process(), kFormClass, kProductTitle);
      return form != nullptr && ::IsWindowVisible(form);
    }));
    Window window(launchor);
    ASSERT_NE(window.Tree(), nullptr);
    EXPECT_TRUE(RootItems(window.Tree()).empty());
    ASSERT_TRUE(ClickAt(CenterOf(Child(window.Form(), "Button", "Exit   "))));
    EXPECT_EQ(launchor.WaitForExit(), 0u);
    EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
  }
  EXPECT_EQ(launchor.Folder().Read("Launchor.keys"), keys);
  EXPECT_EQ(ValuesOf(launchor), runs) << PrintToString(ValuesOf(launchor));

  // A file of 0 bytes, as a sync tool leaves it for a moment, in the tray.
  launchor.Folder().Write("Launchor.LNR", "");
  launchor.Start("-m");
  ASSERT_TRUE(TrayIcon().has_value());
  ASSERT_NO_FATAL_FAILURE(EndInTray(launchor));
  EXPECT_EQ(launchor.Folder().Read("Launchor.keys"), keys);
  EXPECT_EQ(ValuesOf(launchor), runs) << PrintToString(ValuesOf(launchor));
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), "");

  // Bytes no editor writes: read as one group of a name of no word, and no key or run goes, so
  // that both work again once the good file is back.
  const std::string garbage("\x9C\xA7\x13\xFE\x01Q\x88\x07\xE2\x91\xC3\x28", 12);
  launchor.Folder().Write("Launchor.LNR", garbage);
  launchor.Start("-m");
  ASSERT_TRUE(TrayIcon().has_value());
  ASSERT_NO_FATAL_FAILURE(EndInTray(launchor));
  EXPECT_EQ(launchor.Folder().Read("Launchor.keys"), keys);
  EXPECT_EQ(ValuesOf(launchor), runs) << PrintToString(ValuesOf(launchor));
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), garbage);
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\t" + launchor.Entry("work") + "\r\n");
  launchor.Start("-m");
  ASSERT_TRUE(WaitUntil([] { return !Free(MOD_CONTROL | MOD_ALT, 'W'); }));
  {
    HelperWindow helper;
    ASSERT_TRUE(helper.Press("ctrl+alt+w"));
    EXPECT_EQ(launchor.Started(1), std::vector<std::string>{"work"});
  }
  ASSERT_NO_FATAL_FAILURE(EndInTray(launchor));
}

TEST(LaunchorKeysFile, AHandEditWhileTheProgramRunsIsFollowedAndKept) {
  REQUIRE_XDO();
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\t" + launchor.Entry("work") + "\r\nPlay\r\n\t" +
                                              launchor.Entry("play") + "\r\n");
  launchor.Folder().Write("Launchor.keys", "; my keys\r\nCtrl+Alt+W = Work\r\n");
  launchor.Start("-m");
  ASSERT_TRUE(WaitUntil([] { return !Free(MOD_CONTROL | MOD_ALT, 'W'); }))
      << "the program never took its combination";

  // A key for Play written by hand, with a note; the tray icon's menu opened and closed.
  const std::string handEdit =
      "; my keys\r\nCtrl+Alt+W = Work\r\n; added by hand\r\nCtrl+Alt+P = Play\r\n";
  launchor.Folder().Write("Launchor.keys", handEdit);
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  HWND menu = OpenTrayMenu(launchor.Process(), *icon);
  ASSERT_NE(menu, nullptr);
  ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitHidden(launchor.Process(), kMenuClass));
  ASSERT_TRUE(WaitUntil([] { return !Free(MOD_CONTROL | MOD_ALT, 'P'); }))
      << "the hand-written key was never taken";
  {
    HelperWindow helper;
    ASSERT_TRUE(helper.Press("ctrl+alt+p"));
    EXPECT_EQ(launchor.Started(1), Labels{"play"});
  }

  // The window's dialog shows Play's key as the file has it.
  ASSERT_TRUE(ClickAt(*icon, "1", 2));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Select({"Play"}));
  ASSERT_TRUE(window.Choose(kShortcutKey));
  const Dialog shown = WaitDialog(launchor.Process(), "Shortcut key");
  ASSERT_NE(shown.window, nullptr);
  EXPECT_EQ(ShortcutFieldKeys(shown.window), MAKEWORD('P', 2 | 4));
  ASSERT_TRUE(ClickAt(CenterOf(shown.Button(IDCANCEL))));
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(shown.window); }));

  // Work's key changed in the window: its own line changes, and nothing else.
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(window.Choose(kShortcutKey));
  const Dialog dialog = WaitDialog(launchor.Process(), "Shortcut key");
  ASSERT_NE(dialog.window, nullptr);
  ASSERT_TRUE(Xdo({"key", "ctrl+alt+n"}).has_value());
  ASSERT_TRUE(WaitUntil([&] { return ShortcutFieldKeys(dialog.window) == MAKEWORD('N', 2 | 4); }));
  ASSERT_TRUE(ClickAt(CenterOf(dialog.Button(IDOK))));
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog.window); }));
  const std::string changed =
      "; my keys\r\nCtrl+Alt+N = Work\r\n; added by hand\r\nCtrl+Alt+P = Play\r\n";
  EXPECT_TRUE(WaitUntil([&] { return launchor.Folder().Read("Launchor.keys") == changed; }))
      << launchor.Folder().Read("Launchor.keys");
  EXPECT_TRUE(WaitUntil([] { return Free(MOD_CONTROL | MOD_ALT, 'W'); }));
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_ALT, 'P'));
  EXPECT_TRUE(window.End(launchor));
  EXPECT_EQ(launchor.Folder().Read("Launchor.keys"), changed);
}

}  // namespace
}  // namespace launchor::testing
