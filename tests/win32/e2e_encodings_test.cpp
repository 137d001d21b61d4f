// The program's files as other programs write and hold them, from outside: a tree file and a
// list file in UTF-16 with its byte-order mark (as Windows PowerShell's "Get-Content ... >" and
// Notepad's "Unicode" write them), which run, show and are saved back whole in UTF-16; group runs
// started at the same moment on one large tree file; a tree file an indexer holds open while the
// program loads and saves it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "win32/child_process.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/wide_text.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

// A text as Windows PowerShell writes it with ">": UTF-16 little endian behind its mark.
std::string Utf16Le(const std::string& text) {
  const std::wstring wide = Wide(text);
  std::string bytes = "\xFF\xFE";
  bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
  return bytes;
}

// Starts the program in the tray on its tree file and shows its window from the tray icon, as a
// user does with a double click.
bool ShowInTray(Launchor& launchor) {
  launchor.Start("-m");
  const std::optional<POINT> icon = TrayIcon();
  return icon.has_value() && ClickAt(*icon, "1", 2);
}

// Adds a group in the window before the selected one, as a user does through the context menu,
// and hides the window, which saves.
bool AddGroupAndHide(Window& window, const Launchor& launchor, const std::string& before,
                     const std::string& name) {
  if (!window.Select({before}) || !window.Choose(kAddGroup) ||
      !Answer(WaitDialog(window.Process(), "Create a new program group ..."), name, "OK") ||
      !WaitUntil([&] { return window.Item({name}) != nullptr; })) {
    return false;
  }
  HWND hide = Child(window.Form(), "Button", "Hide");
  return hide != nullptr && ClickAt(CenterOf(hide)) && WaitHidden(launchor.Process(), kFormClass);
}

const std::string kWork = "\xD0\xA0\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xB0";  // Работа

// A tree file in UTF-16 runs its group from the command line, shows its groups in the window, and
// a change saved there leaves it whole, in UTF-16.
TEST(LaunchorEncodings, ATreeFileInUtf16RunsShowsAndIsSavedInUtf16) {
  Launchor launchor;
  const std::string work = kWork + "\r\n\t" + launchor.Entry("work") + "\r\n";
  const std::string play = "Play\r\n\t" + launchor.Entry("play") + "\r\n";
  launchor.Folder().Write("Launchor.LNR", Utf16Le(work + play));
  launchor.Start("-e " + kWork);
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Started(1), Labels{"work"});

  REQUIRE_XDO();
  ASSERT_TRUE(ShowInTray(launchor));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  EXPECT_EQ(RootItems(window.Tree()), (Labels{kWork, "Play"}));
  ASSERT_TRUE(AddGroupAndHide(window, launchor, "Play", "Edited"));
  const std::string saved = Utf16Le(work + "Edited\r\n" + play);
  EXPECT_TRUE(WaitUntil([&] { return launchor.Folder().Read("Launchor.LNR") == saved; }))
      << launchor.Folder().Read("Launchor.LNR");
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
  EXPECT_TRUE(window.End(launchor));
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), saved);
}

TEST(LaunchorEncodings, AListFileInUtf16Runs) {
  Launchor launchor;
  launchor.Folder().Write(
      "list.txt", Utf16Le(launchor.Entry("first") + "\r\n" + launchor.Entry(kWork) + "\r\n"));
  launchor.Start("list.txt");
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Started(2), (Labels{"first", kWork}));
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
}

// At logon the tray copy and each logon group's run start together: runs of four groups from one
// large tree file, started at the same moment, each read it beside the others and start their
// group, with no box.
TEST(LaunchorEncodings, GroupRunsStartedAtTheSameMomentAllRun) {
  Launchor launchor;
  const std::vector<std::string> groups = {"First", "Early", "Middle", "Last"};
  // Each at its place among 4,000 other groups: the first, two inside, the last.
  const std::size_t places[] = {0, 1500, 3000, 4000};
  std::string tree;
  for (std::size_t filler = 0; filler <= 4000; ++filler) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (places[i] == filler) tree += groups[i] + "\r\n\t" + launchor.Entry(groups[i]) + "\r\n";
    }
    if (filler == 4000) break;
    const std::string group = "Filler " + std::to_string(filler);
    tree += group + "\r\n\tC:\\Program Files\\Filler\\filler.exe [P] " + group + "\r\n";
  }
  launchor.Folder().Write("Launchor.LNR", tree);
  Labels expected;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::unique_ptr<ChildProcess>> runs;
    for (const std::string& group : groups) {
      runs.push_back(std::make_unique<ChildProcess>());
      ASSERT_TRUE(runs.back()->Start("\"" + launchor.Program() + "\" -e " + group, launchor.Home(),
                                     nullptr, true))
          << "error " << ::GetLastError();
    }
    for (const auto& run : runs) ASSERT_TRUE(run->Resume());
    // A run that shows a box waits for its answer: it would never end.
    bool boxShown = false;
    const bool ended = WaitUntil([&] {
      bool all = true;
      for (const auto& run : runs) {
        boxShown = boxShown || FindVisibleWindow(run->Id(), kDialogClass) != nullptr;
        all = all && run->WaitForExit(0).has_value();
      }
      return all || boxShown;
    });
    EXPECT_FALSE(boxShown);
    ASSERT_TRUE(ended);
    for (const auto& run : runs) EXPECT_EQ(run->WaitForExit(0), 0u);
    expected.insert(expected.end(), groups.begin(), groups.end());
    Labels started = launchor.Started(expected.size());
    std::sort(started.begin(), started.end());
    Labels sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(started, sorted);
  }
}

// An indexer holds the tree file open, sharing it whole, while the program loads it and saves a
// change: both go through, the indexer reads on in the file it opened, and nothing is left
// behind once it lets go.
TEST(LaunchorEncodings, ATreeFileAnIndexerHoldsLoadsAndSaves) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string work = "Work\r\n\t" + launchor.Entry("work") + "\r\n";
  launchor.Folder().Write("Launchor.LNR", work);
  HANDLE held = ::CreateFileW(Wide(launchor.Folder() / "Launchor.LNR").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
  std::unique_ptr<void, decltype(&::CloseHandle)> holder(held, ::CloseHandle);

  ASSERT_TRUE(ShowInTray(launchor));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  EXPECT_EQ(RootItems(window.Tree()), Labels{"Work"});
  ASSERT_TRUE(AddGroupAndHide(window, launchor, "Work", "Edited"));
  const std::string saved = "Edited\r\n" + work;
  EXPECT_TRUE(WaitUntil([&] { return launchor.Folder().Read("Launchor.LNR") == saved; }))
      << launchor.Folder().Read("Launchor.LNR");
  EXPECT_EQ(FindVisibleWindow(launchor.Process(), kDialogClass), nullptr);
  char old[256];
  DWORD read = 0;
  ASSERT_TRUE(::ReadFile(held, old, sizeof(old), &read, nullptr));
  EXPECT_EQ(std::string(old, read), work);
  EXPECT_TRUE(window.End(launchor));
  holder.reset();
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), saved);
  std::set<std::string> files = launchor.Folder().Files();
  files.erase("probe.log");
  EXPECT_EQ(files, (std::set<std::string>{"Launchor.LNR", "Launchor.exe", "probe.exe"}));
}

}  // namespace
}  // namespace launchor::testing
