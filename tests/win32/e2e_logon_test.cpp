// Starting by itself, from outside: the two items at the end of the context menu clicked in the
// real window, the current user's Run key read back as Windows reads it at logon, its command
// lines run as Windows runs them, and the runs following their groups through the window and
// through a tree file edited by hand. Every value a test leaves in the Run key is taken out
// again however the test ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "launchor_version.hpp"
#include "win32/child_process.hpp"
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

// The text values of the Run key by name: what Windows starts when the user logs on.
using RunValues = std::map<std::string, std::string>;

RunValues ReadRunKey() {
  RunValues values;
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return values;
  }
  for (DWORD index = 0;; ++index) {
    wchar_t name[16384];
    DWORD nameSize = std::size(name);
    DWORD type = 0;
    DWORD dataSize = 0;
    if (::RegEnumValueW(key, index, name, &nameSize, nullptr, &type, nullptr, &dataSize) !=
        ERROR_SUCCESS) {
      break;
    }
    if (type != REG_SZ) continue;
    std::wstring data(dataSize / sizeof(wchar_t) + 1, L'\0');
    dataSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                           &dataSize) != ERROR_SUCCESS) {
      continue;
    }
    data.resize(data.find(L'\0'));
    values[Utf8(name)] = Utf8(data);
  }
  ::RegCloseKey(key);
  return values;
}

bool WriteRunValue(const std::string& name, const std::string& data) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring text = Wide(data);
  const LONG result = ::RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(text.c_str()),
                                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

void RemoveRunValue(const std::string& name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  ::RegDeleteValueW(key, Wide(name).c_str());
  ::RegCloseKey(key);
}

// Puts the values named "Launchor..." back as they were when it was made, whatever the program
// or the test did to them meanwhile: other tests and the next run find the key as it was.
class RunKeyKept {
 public:
  RunKeyKept() : m_before(Ours(ReadRunKey())) {}
  ~RunKeyKept() {
    for (const auto& [name, data] : Ours(ReadRunKey())) {
      if (!m_before.contains(name)) RemoveRunValue(name);
    }
    for (const auto& [name, data] : m_before) WriteRunValue(name, data);
  }
  RunKeyKept(const RunKeyKept&) = delete;
  RunKeyKept& operator=(const RunKeyKept&) = delete;

 private:
  static RunValues Ours(RunValues values) {
    std::erase_if(values, [](const auto& value) { return !value.first.starts_with("Launchor"); });
    return values;
  }
  RunValues m_before;
};

std::string Quoted(const Launchor& launchor) { return "\"" + launchor.Program() + "\""; }

// The values that start this copy of the program.
RunValues ValuesOf(const Launchor& launchor) {
  RunValues values = ReadRunKey();
  std::erase_if(
      values, [&](const auto& value) { return !value.second.starts_with(Quoted(launchor) + " "); });
  return values;
}

// The name of this copy's only value; empty while it has none, or more than one.
std::string OnlyValueName(const Launchor& launchor) {
  const RunValues values = ValuesOf(launchor);
  return values.size() == 1 ? values.begin()->first : std::string{};
}

// The check marks of the two items at the end of the context menu, read on the screen while it
// is open; the menu is closed again.
struct Checks {
  bool runAtLogon;
  bool startWithWindows;
  bool operator==(const Checks&) const = default;
};
std::optional<Checks> MenuChecks(Window& window) {
  HWND menu = window.OpenMenu();
  if (menu == nullptr) return std::nullopt;
  const std::optional<bool> run = ContextItemChecked(menu, kRunAtLogon);
  const std::optional<bool> start = ContextItemChecked(menu, kStartWithWindows);
  Xdo({"key", "Escape"});
  if (!WaitHidden(window.Process(), kMenuClass) || !run || !start) return std::nullopt;
  return Checks{*run, *start};
}

std::string Profile() {
  wchar_t path[MAX_PATH] = {};
  ::GetEnvironmentVariableW(L"USERPROFILE", path, MAX_PATH);
  return Utf8(path);
}

// Asks a program in the tray whose window never showed to end: a close request to that window.
bool AskToEnd(DWORD process) {
  HWND form = nullptr;
  if (!WaitUntil([&] {
        return (form = FindProcessWindow(process, kFormClass, kProductTitle)) != nullptr;
      })) {
    return false;
  }
  return ::PostMessageA(form, WM_CLOSE, 0, 0) != 0;
}

// Starts the program in the tray and shows its window as a user does, with a double click.
void StartShown(Launchor& launchor) {
  launchor.Start("-m");
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(ClickAt(*icon, "1", 2));
}

TEST(LaunchorLogon, TheMenuWritesRunsThatStartAsAtLogon) {
  REQUIRE_XDO();
  RunKeyKept kept;
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\t" + launchor.Entry("work") + "\r\nPlay\r\n");
  ASSERT_NO_FATAL_FAILURE(StartShown(launchor));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  EXPECT_EQ(MenuChecks(window), (Checks{false, false}));

  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(window.Choose(kRunAtLogon));
  ASSERT_TRUE(WaitUntil([&] { return ValuesOf(launchor).size() == 1; }));
  ASSERT_TRUE(window.Choose(kStartWithWindows));
  RunValues values;
  ASSERT_TRUE(WaitUntil([&] { return (values = ValuesOf(launchor)).size() == 2; }));
  // This copy's name, and its group's after it.
  const std::string name = values.begin()->first;
  EXPECT_TRUE(std::regex_match(name, std::regex("Launchor [0-9A-F]{8}"))) << name;
  EXPECT_EQ(values, (RunValues{{name, Quoted(launchor) + " -m"},
                               {name + ": Work", Quoted(launchor) + " -e \"Work\" --logon"}}));
  EXPECT_EQ(MenuChecks(window), (Checks{true, true}));
  ASSERT_TRUE(window.Select({"Play"}));
  EXPECT_EQ(MenuChecks(window), (Checks{false, true}));

  // At logon Windows starts both command lines as they are, in the user's profile: the copy in
  // the tray without its group menu, and the group run.
  ASSERT_TRUE(window.End(launchor));
  ChildProcess tray;
  ASSERT_TRUE(tray.Start(values[name], Profile())) << "error " << ::GetLastError();
  ASSERT_TRUE(TrayIcon().has_value());
  EXPECT_EQ(::WaitForInputIdle(tray.Handle(), kDeadline), 0u);
  EXPECT_EQ(FindVisibleWindow(tray.Id(), kMenuClass), nullptr);
  EXPECT_EQ(FindVisibleWindow(tray.Id(), kFormClass), nullptr);
  ChildProcess group;
  ASSERT_TRUE(group.Start(values[name + ": Work"], Profile())) << "error " << ::GetLastError();
  EXPECT_EQ(group.WaitForExit(kDeadline), 0u);
  EXPECT_EQ(launchor.Started(1), Labels{"work"});

  ASSERT_TRUE(AskToEnd(tray.Id()));
  EXPECT_EQ(tray.WaitForExit(kDeadline), 0u);
  EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));
}

TEST(LaunchorLogon, ARunFollowsItsGroupThroughRenameAndRemove) {
  REQUIRE_XDO();
  RunKeyKept kept;
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\ta.exe\r\nPlay\r\n");
  ASSERT_NO_FATAL_FAILURE(StartShown(launchor));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Choose(kStartWithWindows));
  std::string name;
  ASSERT_TRUE(WaitUntil([&] { return !(name = OnlyValueName(launchor)).empty(); }));
  const RunValues start{{name, Quoted(launchor) + " -m"}};
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(window.Choose(kRunAtLogon));
  ASSERT_TRUE(WaitUntil([&] { return ValuesOf(launchor).size() == 2; }));

  // The renamed group takes its run along under its new name.
  ASSERT_TRUE(window.Choose(kRenameGroup));
  ASSERT_TRUE(Answer(WaitDialog(window.Process(), "Rename program group ..."), "Mail", "OK"));
  RunValues expected = start;
  expected[name + ": Mail"] = Quoted(launchor) + " -e \"Mail\" --logon";
  ASSERT_TRUE(WaitUntil([&] { return ValuesOf(launchor) == expected; }))
      << PrintToString(ValuesOf(launchor));

  // The removed group loses it.
  ASSERT_TRUE(window.Select({"Mail"}));
  {
    BoxWatcher question(IDYES, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(window.Choose(kRemoveGroup));
    ASSERT_TRUE(question.Result().has_value());
  }
  ASSERT_TRUE(WaitUntil([&] { return ValuesOf(launchor) == start; }))
      << PrintToString(ValuesOf(launchor));

  // Chosen again, "Start with Windows" takes the copy out.
  ASSERT_TRUE(window.Choose(kStartWithWindows));
  EXPECT_TRUE(WaitUntil([&] { return ValuesOf(launchor).empty(); }))
      << PrintToString(ValuesOf(launchor));
  EXPECT_TRUE(window.End(launchor));
}

// A run is the user's: no start removes it, whatever the tree file holds. At logon the run of a
// group the file does not hold runs nothing and shows no box.
TEST(LaunchorLogon, AStartKeepsTheRunsOfGroupsTheTreeFileLost) {
  REQUIRE_XDO();
  RunKeyKept kept;
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\ta.exe\r\nPlay\r\n");
  ASSERT_NO_FATAL_FAILURE(StartShown(launchor));
  std::string playRun;
  {
    Window window(launchor);
    ASSERT_NE(window.Tree(), nullptr);
    ASSERT_TRUE(window.Select({"Play"}));
    ASSERT_TRUE(window.Choose(kRunAtLogon));
    ASSERT_TRUE(WaitUntil([&] { return !(playRun = OnlyValueName(launchor)).empty(); }));
    ASSERT_TRUE(window.End(launchor));
  }
  const std::string commandLine = ValuesOf(launchor)[playRun];

  for (const std::string& tree :
       {std::string("Work\r\n\ta.exe\r\n"),
        std::string("\x9C\xA7\x13\xFE\x01Q\x88\x07\xE2\x91\xC3\x28", 12)}) {
    SCOPED_TRACE(PrintToString(tree));
    launchor.Folder().Write("Launchor.LNR", tree);
    const RunValues expected = ReadRunKey();
    launchor.Start("-m");
    // Once the program is in the tray, its start is over: nothing went.
    ASSERT_TRUE(TrayIcon().has_value());
    EXPECT_EQ(ReadRunKey(), expected);
    ASSERT_TRUE(AskToEnd(launchor.Process()));
    EXPECT_EQ(launchor.WaitForExit(), 0u);
    EXPECT_TRUE(WaitUntil([] { return !TrayArea().has_value(); }));

    // A box would hold the run until it is answered: it ends at once, having started nothing.
    ChildProcess group;
    ASSERT_TRUE(group.Start(commandLine, Profile())) << "error " << ::GetLastError();
    EXPECT_EQ(group.WaitForExit(kDeadline), 1u);
    EXPECT_TRUE(launchor.Started(0).empty());
  }
}

}  // namespace
}  // namespace launchor::testing
