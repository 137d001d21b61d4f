// The tree edited through its context menu in the real window, with the real pointer: the input
// box and the file dialog answered as a user answers them, the program's own question answered
// Yes, and what the window built read back from the tree file, the export file and the link line
// run as a command line.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/child_process.hpp"
#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

// Runs a command line in the folder and waits for the program it starts to end.
std::optional<DWORD> RunCommandLine(const TestFolder& folder, const std::string& commandLine) {
  ChildProcess process;
  if (!process.Start(commandLine, folder.Path())) return std::nullopt;
  return process.WaitForExit(kDeadline);
}

TEST(LaunchorEditing, ATreeBuiltInTheWindowIsSavedRunAndExported) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string first = launchor.Entry("first");
  const std::string second = launchor.Entry("second");
  const std::string probe = launchor.Folder() / "probe.exe";
  launchor.Start("");
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);

  // The first group of an empty tree, then one before it.
  ASSERT_TRUE(window.Choose(kAddGroup));
  Dialog box = WaitDialog(window.Process(), "Create a new program group ...");
  ASSERT_NE(box.window, nullptr);
  EXPECT_EQ(box.prompt, "Enter group description please");
  EXPECT_EQ(box.text, "");
  EXPECT_FALSE(::IsWindowEnabled(window.Form()));  // the window waits for the box
  ASSERT_TRUE(Answer(box, "Work", "OK"));
  EXPECT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{"Work"}; }));
  EXPECT_TRUE(::IsWindowEnabled(window.Form()));
  ASSERT_TRUE(window.Choose(kAddGroup));
  ASSERT_TRUE(Answer(WaitDialog(window.Process(), "Create a new program group ..."), "Play", "OK"));
  EXPECT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{"Play", "Work"}; }));

  // An entry typed by hand, a file chosen in the file dialog.
  ASSERT_TRUE(window.Select({"Work"}));
  ASSERT_TRUE(window.Choose(kAddEntry));
  box = WaitDialog(window.Process(), "Edit entry ...");
  EXPECT_EQ(box.prompt, "New entry (URL, text, picture ...");
  EXPECT_EQ(box.text, "[SUBST LW: LW:\\...]");
  ASSERT_TRUE(Answer(box, first, "OK"));
  ASSERT_TRUE(window.Choose(kAddFiles));
  Dialog files = WaitDialog(window.Process(), "Add file(s) to Work");
  ASSERT_NE(files.window, nullptr);
  ASSERT_TRUE(Answer(files, probe, "OK"));
  EXPECT_TRUE(WaitUntil([&] { return window.Expanded({"Work"}); }));
  EXPECT_EQ(ItemTexts(window.Tree(), window.Item({"Work"})), (Labels{first, probe}));

  // Parameters added to the chosen file, then the whole entry edited.
  ASSERT_TRUE(window.Select({"Work", probe}));
  ASSERT_TRUE(window.Choose(kAddParameters));
  box = WaitDialog(window.Process(), "Add parameters ...");
  EXPECT_EQ(box.prompt, "Enter parameters for probe.exe");
  ASSERT_TRUE(Answer(box, "second", "OK"));
  ASSERT_TRUE(WaitUntil([&] { return window.Item({"Work", probe + " [P] second"}) != nullptr; }));
  ASSERT_TRUE(window.Choose(kEditEntry));
  box = WaitDialog(window.Process(), "Edit entry ...");
  EXPECT_EQ(box.prompt, "New entry ...");
  EXPECT_EQ(box.text, probe + " [P] second");
  ASSERT_TRUE(Answer(box, second, "OK"));
  ASSERT_TRUE(WaitUntil([&] { return window.Item({"Work", second}) != nullptr; }));

  // A cancelled rename changes nothing; a confirmed one does.
  ASSERT_TRUE(window.Select({"Play"}));
  ASSERT_TRUE(window.Choose(kRenameGroup));
  box = WaitDialog(window.Process(), "Rename program group ...");
  EXPECT_EQ(box.text, "Play");
  ASSERT_TRUE(Answer(box, "Nothing", "Cancel"));
  ASSERT_TRUE(window.Choose(kRenameGroup));
  ASSERT_TRUE(Answer(WaitDialog(window.Process(), "Rename program group ..."), "Games", "OK"));
  EXPECT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{"Games", "Work"}; }));

  // The first entry cut from Work and pasted into Games.
  ASSERT_TRUE(window.Select({"Work", first}));
  ASSERT_TRUE(window.Choose(kCutEntry));
  ASSERT_TRUE(window.Select({"Games"}));
  ASSERT_TRUE(window.Choose(kPasteEntry));
  EXPECT_TRUE(WaitUntil([&] { return window.Expanded({"Games"}); }));
  EXPECT_EQ(ItemTexts(window.Tree(), window.Item({"Games"})), Labels{first});

  // A group added and removed again, answered Yes in the program's own box.
  ASSERT_TRUE(window.Choose(kAddGroup));
  ASSERT_TRUE(Answer(WaitDialog(window.Process(), "Create a new program group ..."), "Old", "OK"));
  ASSERT_TRUE(WaitUntil([&] { return RootItems(window.Tree()).size() == 3; }));
  {
    BoxWatcher question(IDYES, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(window.Choose(kRemoveGroup));
    const std::optional<SeenBox> seen = question.Result();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, "Remove GROUP :  Old ?");
  }
  EXPECT_TRUE(WaitUntil([&] { return RootItems(window.Tree()) == Labels{"Games", "Work"}; }));

  // No label is edited in place, not even when the control is asked to.
  EXPECT_EQ(::SendMessageA(window.Tree(), TVM_EDITLABELA, 0,
                           reinterpret_cast<LPARAM>(window.Item({"Games"}))),
            0);
  EXPECT_EQ(FindVisibleWindow(window.Process(), "Edit"), nullptr);

  // Hidden, the program writes what the window shows.
  ::PostMessageA(window.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitHidden(window.Process(), kFormClass));
  const std::string saved = "Games\r\n\t" + first + "\r\nWork\r\n\t" + second + "\r\n";
  EXPECT_TRUE(WaitUntil([&] { return launchor.Folder().Read("Launchor.LNR") == saved; }));

  // Export group: the export file runs as a list file.
  ASSERT_TRUE(ClickAt(*TrayIcon(), "1", 2));
  ASSERT_EQ(WaitVisible(window.Process(), kFormClass), window.Form());
  const std::string exportFile = launchor.Folder() / "Launchor.txt";
  ASSERT_TRUE(window.Select({"Work"}));
  {
    BoxWatcher report(IDOK, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(window.Choose(kExportGroup));
    ASSERT_TRUE(report.Result().has_value());
    EXPECT_EQ(report.Result()->text, "Group was exported to " + exportFile + " ! ");
  }
  EXPECT_EQ(launchor.Folder().Read("Launchor.txt"), second + "\r\n");
  const std::string program = "\"" + (launchor.Folder() / "Launchor.exe") + "\"";
  EXPECT_EQ(RunCommandLine(launchor.Folder(), program + " \"" + exportFile + "\""), 0u);
  EXPECT_EQ(launchor.Started(1), Labels{"second"});

  // Create link: the link line runs its group.
  ASSERT_TRUE(window.Select({"Games"}));
  {
    BoxWatcher report(IDOK, 1, {}, kDeadline, window.Process());
    ASSERT_TRUE(window.Choose(kCreateLink));
    ASSERT_TRUE(report.Result().has_value());
    EXPECT_EQ(report.Result()->text, "Created link was stored in " + exportFile);
  }
  std::string link = launchor.Folder().Read("Launchor.txt");
  EXPECT_EQ(link, program + " -E \"Games\"\r\n");
  link.resize(link.size() - 2);
  EXPECT_EQ(RunCommandLine(launchor.Folder(), link), 0u);
  EXPECT_EQ(launchor.Started(2), (Labels{"second", "first"}));

  ASSERT_TRUE(ClickAt(CenterOf(Child(window.Form(), "Button", "Exit   "))));
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  EXPECT_EQ(launchor.Folder().Read("Launchor.LNR"), saved);
}

// Thousands of files chosen at once come whole, in the dialog's order, even when their list is
// longer than the room the dialog was first given: it says so, and it opens again with more.
TEST(LaunchorEditing, AddFilesTakesThousandsOfFilesWhole) {
  REQUIRE_XDO();
  Launchor launchor;
  launchor.Folder().Write("Launchor.LNR", "Many\r\n");
  const std::string folder = launchor.Folder() / "many";
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  constexpr int kFiles = 2100;
  std::vector<std::string> names;
  std::string typed;
  for (int i = kFiles; i > 0; --i) {  // the dialog's order is the typed order, not the sorted one
    names.push_back(std::string(120, 'n') + std::to_string(100000 + i) + ".txt");
    launchor.Folder().Write("many\\" + names.back(), "");
    typed += "\"" + names.back() + "\" ";
  }
  launchor.Start("-m");
  ASSERT_TRUE(ClickAt(*TrayIcon(), "1", 2));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Select({"Many"}));
  ASSERT_TRUE(window.Choose(kAddFiles));
  // The folder first, as a user types it, then the names in it. Should the dialog open again
  // for more room, it is answered alike.
  int opened = 0;
  for (int dialogs = 0; dialogs < 2; ++dialogs) {
    const Dialog files = WaitDialog(window.Process(), "Add file(s) to Many");
    ASSERT_NE(files.window, nullptr);
    ASSERT_TRUE(TypeAndPress(files, folder, "OK"));
    ASSERT_TRUE(WaitUntil(
        [&] { return WaitDialog(window.Process(), "Add file(s) to Many").text.empty(); }));
    ASSERT_TRUE(Answer(files, typed, "OK"));
    opened = dialogs + 1;
    if (WaitUntil([&] { return window.Expanded({"Many"}); }, 10000)) break;
  }
  Labels expected;
  for (const std::string& name : names) expected.push_back(folder + "\\" + name);
  EXPECT_TRUE(WaitUntil(
      [&] { return ItemTexts(window.Tree(), window.Item({"Many"})).size() == expected.size(); }));
  EXPECT_EQ(ItemTexts(window.Tree(), window.Item({"Many"})), expected);
  EXPECT_EQ(opened, 2);  // the list did not fit the first room
  EXPECT_TRUE(window.End(launchor));
}

// A tree item shows no more than the first 259 characters of its text; an entry longer than that
// is still kept whole: grown by Add parameters, offered whole by Edit entry, saved whole.
TEST(LaunchorEditing, AnEntryLongerThanItsTreeItemIsKeptWhole) {
  REQUIRE_XDO();
  Launchor launchor;
  const std::string entry = launchor.Entry("long " + std::string(300, 'x'));
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\t" + entry + "\r\n");
  launchor.Start("-m");
  ASSERT_TRUE(ClickAt(*TrayIcon(), "1", 2));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Choose(kExpandAll));
  ASSERT_TRUE(WaitUntil([&] { return window.Expanded({"Work"}); }));
  const std::vector<HTREEITEM> entries = TreeItems(window.Tree(), window.Item({"Work"}));
  ASSERT_EQ(entries.size(), 1u);
  const std::string shown = ItemText(window.Tree(), entries[0]);
  EXPECT_GE(shown.size(), std::size_t{MAX_PATH - 1});
  EXPECT_EQ(shown, entry.substr(0, shown.size()));

  ASSERT_TRUE(window.Select({"Work", shown}));
  ASSERT_TRUE(window.Choose(kAddParameters));
  ASSERT_TRUE(Answer(WaitDialog(window.Process(), "Add parameters ..."), "more", "OK"));
  const std::string grown = entry + " [P] more";
  ASSERT_TRUE(window.Choose(kEditEntry));
  const Dialog box = WaitDialog(window.Process(), "Edit entry ...");
  EXPECT_EQ(box.text, grown);
  ASSERT_TRUE(Answer(box, box.text, "OK"));

  ::PostMessageA(window.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitHidden(window.Process(), kFormClass));
  EXPECT_TRUE(WaitUntil(
      [&] { return launchor.Folder().Read("Launchor.LNR") == "Work\r\n\t" + grown + "\r\n"; }));
  ASSERT_TRUE(window.End(launchor));
}

}  // namespace
}  // namespace launchor::testing
