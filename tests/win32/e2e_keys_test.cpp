// The tree's keys and the desktop shortcut, from outside: real key presses on the real window,
// and a shortcut made through the real editing menu, read back through the shell's own link
// object and started as a user starts it from the desktop.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/win32/win32_shell_ids.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/wide_text.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

// Starts the program in the tray and shows its window as a user does, with a double click.
void StartShown(Launchor& launchor) {
  launchor.Start("-m");
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(ClickAt(*icon, "1", 2));
}

bool Press(const std::string& keys) { return Xdo({"key", keys}).has_value(); }

TEST(LaunchorKeys, TheTreesKeysAreTheEditingMenusCommands) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string play = launchor.Entry("play");
  launchor.Folder().Write("Launchor.LNR", "Work\r\nPlay\r\n\t" + play + "\r\n");
  ASSERT_NO_FATAL_FAILURE(StartShown(launchor));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  // Wide enough for the probe's entries: a label wider than the tree scrolls it sideways, and
  // the groups' labels then lie out of reach of a click.
  ASSERT_TRUE(::SetWindowPos(window.Form(), nullptr, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), 500,
                             SWP_NOZORDER | SWP_NOACTIVATE));
  const auto enabled = [&] { return ::IsWindowEnabled(window.Form()) != FALSE; };

  // Enter runs the selected group.
  ASSERT_TRUE(window.Select({"Play"}));
  ASSERT_TRUE(Press("Return"));
  EXPECT_EQ(launchor.Started(1), Labels{"play"});
  ASSERT_TRUE(WaitUntil(enabled));

  // F2 renames it through the input box, where typing, Enter included, is the box's.
  ASSERT_TRUE(Press("F2"));
  const Dialog rename = WaitDialog(window.Process(), "Rename program group ...");
  ASSERT_NE(rename.window, nullptr);
  EXPECT_EQ(rename.text, "Play");
  ASSERT_TRUE(Xdo({"type", "Games"}).has_value());
  ASSERT_TRUE(Press("Return"));
  EXPECT_TRUE(WaitUntil([&] {
    return RootItems(window.Tree()) == Labels{"Work", "Games"};
  })) << ::testing::PrintToString(RootItems(window.Tree()));

  // Keys the tree keeps still reach it: Right opens the group.
  ASSERT_TRUE(window.Select({"Games"}));
  ASSERT_TRUE(Press("Right"));
  ASSERT_TRUE(WaitUntil([&] { return window.Expanded({"Games"}); }));

  // Ctrl+C copies the entry, Ctrl+V pastes it into Work, Ctrl+X cuts it from Games.
  ASSERT_TRUE(window.Select({"Games", play}));
  ASSERT_TRUE(Press("ctrl+c"));
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(Press("ctrl+v"));
  EXPECT_TRUE(WaitUntil([&] { return window.Item({"Work", play}) != nullptr; }));
  ASSERT_TRUE(window.Select({"Games", play}));
  ASSERT_TRUE(Press("ctrl+x"));
  EXPECT_TRUE(WaitUntil([&] { return window.Item({"Games", play}) == nullptr; }));

  // Delete removes a group after the question; on an entry it does nothing.
  ASSERT_TRUE(window.Select({"Work", play}));
  ASSERT_TRUE(Press("Delete"));
  ASSERT_TRUE(window.Select({"Games"}));
  {
    BoxWatcher question(IDYES, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(Press("Delete"));
    const std::optional<SeenBox> box = question.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "Remove GROUP :  Games ?");
  }
  EXPECT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{"Work"}; }))
      << ::testing::PrintToString(RootItems(window.Tree()));
  EXPECT_NE(window.Item({"Work", play}), nullptr);

  // Shift+F10 and the menu key open the editing menu under the selected node.
  ASSERT_TRUE(window.Select({"Work", play}));
  const std::optional<RECT> node = ItemRect(window.Tree(), window.Item({"Work", play}));
  ASSERT_TRUE(node.has_value());
  for (const char* keys : {"shift+F10", "Menu"}) {
    SCOPED_TRACE(keys);
    ASSERT_TRUE(Press(keys));
    HWND menu = WaitVisible(window.Process(), kMenuClass);
    ASSERT_NE(menu, nullptr);
    RECT place{};
    ::GetWindowRect(menu, &place);
    EXPECT_EQ(place.left, node->left);
    EXPECT_EQ(place.top, node->bottom);
    ASSERT_TRUE(Press("Escape"));
    EXPECT_TRUE(WaitHidden(window.Process(), kMenuClass));
  }
  EXPECT_TRUE(window.End(launchor));
}

std::string DesktopFolder() {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(win32::kDesktopFolder, 0, nullptr, &path)))
    folder = Utf8(path);
  ::CoTaskMemFree(path);
  return folder;
}

// A shell link as the shell reads it back.
struct Link {
  std::string target;
  std::string arguments;
  std::string workingDirectory;
  std::string iconPath;
  int iconIndex = -1;
};

std::optional<Link> ReadLink(const std::string& path) {
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::optional<Link> read;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(::CoCreateInstance(win32::kShellLinkClass, nullptr, CLSCTX_INPROC_SERVER,
                                   win32::kShellLinkInterface, reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(
            link->QueryInterface(win32::kPersistFileInterface, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ))) {
        wchar_t text[1024] = {};
        Link found;
        if (SUCCEEDED(link->GetPath(text, 1024, nullptr, SLGP_RAWPATH))) found.target = Utf8(text);
        if (SUCCEEDED(link->GetArguments(text, 1024))) found.arguments = Utf8(text);
        if (SUCCEEDED(link->GetWorkingDirectory(text, 1024))) found.workingDirectory = Utf8(text);
        if (SUCCEEDED(link->GetIconLocation(text, 1024, &found.iconIndex))) {
          found.iconPath = Utf8(text);
        }
        read = found;
      }
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(com)) ::CoUninitialize();
  return read;
}

// The shortcut file, taken off the desktop however the test ends.
struct DesktopFile {
  std::string path;
  ~DesktopFile() { ::DeleteFileW(Wide(path).c_str()); }
  bool Exists() const {
    return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
};

TEST(LaunchorShortcut, CreateShortcutPutsALinkThatRunsTheGroupOnTheDesktop) {
  REQUIRE_XDO();
  Launchor launchor;
  // The ":" no file name holds becomes "_"; the group keeps its name on the command line.
  const std::string group = "Launchor e2e: Work";
  launchor.Folder().Write("Launchor.LNR", group + "\r\n\t" + launchor.Entry("work") + "\r\n");
  const std::string desktop = DesktopFolder();
  ASSERT_FALSE(desktop.empty());
  const DesktopFile shortcut{desktop + "\\Launchor e2e_ Work.lnk"};
  ::DeleteFileW(Wide(shortcut.path).c_str());
  ASSERT_NO_FATAL_FAILURE(StartShown(launchor));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Select({group}));

  ASSERT_TRUE(window.Choose(kCreateShortcut));
  ASSERT_TRUE(WaitUntil([&] { return ReadLink(shortcut.path).has_value(); }));
  const std::optional<Link> link = ReadLink(shortcut.path);
  ASSERT_TRUE(link.has_value());
  EXPECT_TRUE(_wcsicmp(Wide(link->target).c_str(), Wide(launchor.Program()).c_str()) == 0)
      << link->target;
  EXPECT_EQ(link->arguments, "-e \"" + group + "\"");
  EXPECT_TRUE(_wcsicmp(Wide(link->workingDirectory).c_str(), Wide(launchor.Home()).c_str()) == 0)
      << link->workingDirectory;
  EXPECT_TRUE(_wcsicmp(Wide(link->iconPath).c_str(), Wide(launchor.Program()).c_str()) == 0)
      << link->iconPath;
  EXPECT_EQ(link->iconIndex, 0);

  // A shortcut there already is replaced only on yes.
  { std::ofstream(shortcut.path, std::ios::binary) << "kept"; }
  for (const int answer : {IDNO, IDYES}) {
    BoxWatcher question(answer, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(window.Choose(kCreateShortcut));
    const std::optional<SeenBox> box = question.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "The desktop has a shortcut Launchor e2e_ Work.lnk already. Replace it ?");
    ASSERT_EQ(box->buttons.size(), 2u);
    EXPECT_EQ(box->buttons[0].first, IDYES);
    EXPECT_EQ(box->buttons[1].first, IDNO);
    if (answer == IDNO) {
      EXPECT_TRUE(Answers(window.Form()));
      EXPECT_EQ(ReadBytes(shortcut.path), "kept");
    }
  }
  EXPECT_TRUE(WaitUntil([&] { return ReadLink(shortcut.path).has_value(); }));
  EXPECT_TRUE(window.End(launchor));

  // Started from the desktop, the shortcut runs the group.
  const auto started = reinterpret_cast<std::intptr_t>(::ShellExecuteW(
      nullptr, L"open", Wide(shortcut.path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  EXPECT_GT(started, 32);
  EXPECT_EQ(launchor.Started(1), Labels{"work"});
}

}  // namespace
}  // namespace launchor::testing
