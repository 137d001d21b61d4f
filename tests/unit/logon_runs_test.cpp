#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/logon_runs.hpp"
#include "fakes/form_fixture.hpp"

namespace launchor {
namespace {

using fakes::ControllerFixture;
using fakes::FormFixture;
using fakes::StartInteractive;
using RunKey = std::map<std::string, std::string>;

constexpr char kOtherCopy[] = "D:\\Other\\Launchor.exe";

// This copy's entries, and another copy's, as the Run key holds them.
std::pair<const std::string, std::string> GroupRun(const std::string& group,
                                                   const std::string& copy = fakes::kExecutable) {
  fakes::FakeRegistry registry;
  const LogonRuns runs(registry, copy);
  return {runs.GroupEntryName(group), "\"" + copy + "\" -e \"" + group + "\""};
}
std::pair<const std::string, std::string> StartRun(const std::string& copy = fakes::kExecutable) {
  fakes::FakeRegistry registry;
  return {LogonRuns(registry, copy).StartEntryName(), "\"" + copy + "\" -m"};
}
const std::pair<const std::string, std::string> kStranger = {"OneDrive",
                                                             "\"C:\\OneDrive.exe\" /background"};

// The check marks of Run at logon and Start with Windows.
std::pair<bool, bool> Checks(ControllerFixture& f) {
  const EditMenuState state = f.program.MenuState();
  return {state.runsAtLogon, state.startsWithWindows};
}

// Run at logon and Start with Windows as the editing menu shows them: enabled, checked.
std::vector<std::pair<bool, bool>> ShownStates(const FormFixture& f) {
  std::vector<std::pair<bool, bool>> states;
  for (const MenuItemView& item : f.menus.shown.back().items) {
    if (item.caption == "Run at logon" || item.caption == "Start with Windows") {
      states.emplace_back(item.enabled, item.checked);
    }
  }
  return states;
}

TEST(LogonRuns, TheEditingMenuShowsTheRuns) {
  FormFixture f;
  f.registry.logonStarts = {GroupRun("Play"), StartRun()};
  StartInteractive(f, "Work\r\nPlay\r\n\tp.exe\r\n", "-m");
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First()->NextSibling());
  f.form.EditMenu.Popup(0, 0);
  EXPECT_EQ(ShownStates(f), (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First());
  f.form.EditMenu.Popup(0, 0);
  EXPECT_EQ(ShownStates(f), (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));
}

TEST(LogonRuns, EntriesNameTheirCopyAndStartItExactly) {
  EXPECT_EQ(StartRun().second, "\"C:\\Tools\\Launchor.exe\" -m");
  EXPECT_EQ(GroupRun("Работа 😀").second, "\"C:\\Tools\\Launchor.exe\" -e \"Работа 😀\"");
  // Two copies never share an entry; the same copy in another case is the same copy.
  EXPECT_NE(StartRun().first, StartRun(kOtherCopy).first);
  EXPECT_NE(GroupRun("Work").first, GroupRun("Work", kOtherCopy).first);
  EXPECT_EQ(StartRun().first, StartRun("c:\\tools\\LAUNCHOR.EXE").first);
  EXPECT_EQ(GroupRun("Work").first.rfind(StartRun().first + ": ", 0), 0u);
}

TEST(LogonRuns, MenuStatesAndToggles) {
  struct Case {
    const char* name;
    std::string tree;
    RunKey before;
    std::vector<int> selected;  // a group or one of its entries; none when empty
    std::function<void(ControllerFixture&)> act;
    std::pair<bool, bool> checkedBefore;
    RunKey after;
    std::vector<std::string> boxes;
  } cases[] = {
      {"none: both are added",
       "Work\r\n\ta.exe\r\n",
       {kStranger},
       {0, 0},
       [](ControllerFixture& f) {
         f.program.ToggleRunAtLogon();
         f.program.ToggleStartWithWindows();
       },
       {false, false},
       {kStranger, GroupRun("Work"), StartRun()},
       {}},
      {"this copy: both are removed",
       "Work\r\n",
       {kStranger, GroupRun("Work"), StartRun()},
       {0},
       [](ControllerFixture& f) {
         f.program.ToggleRunAtLogon();
         f.program.ToggleStartWithWindows();
       },
       {true, true},
       {kStranger},
       {}},
      {"another copy's entries are not this copy's, and stay",
       "Work\r\n",
       {GroupRun("Work", kOtherCopy), StartRun(kOtherCopy)},
       {0},
       [](ControllerFixture& f) {
         f.program.ToggleRunAtLogon();
         f.program.ToggleStartWithWindows();
       },
       {false, false},
       {GroupRun("Work", kOtherCopy), StartRun(kOtherCopy), GroupRun("Work"), StartRun()},
       {}},
      {"an entry of this copy's name that starts another program is not this copy's",
       "Work\r\n",
       {{StartRun().first, "\"C:\\Elsewhere\\Launchor.exe\" -m"}},
       {0},
       [](ControllerFixture&) {},
       {false, false},
       {{StartRun().first, "\"C:\\Elsewhere\\Launchor.exe\" -m"}},
       {}},
      {"a renamed group keeps its run under the new name",
       "Work\r\n\ta.exe\r\nPlay\r\n",
       {GroupRun("Work"), GroupRun("Play")},
       {0},
       [](ControllerFixture& f) {
         f.dialogs.answers = {"Работа"};
         f.program.RenameGroup();
       },
       {true, false},
       {GroupRun("Работа"), GroupRun("Play")},
       {}},
      {"a removed group loses its run",
       "Work\r\nPlay\r\n",
       {GroupRun("Work"), GroupRun("Play")},
       {1},
       [](ControllerFixture& f) {
         f.windows.answer = BoxAnswer::Yes;
         f.program.RemoveGroup();
       },
       {true, false},
       {GroupRun("Work")},
       {"Remove GROUP :  Play ?"}},
      {"two groups of one name share one run, kept while one of them is left",
       "Work\r\n\ta.exe\r\nWORK\r\n\tb.exe\r\n",
       {GroupRun("Work")},
       {1},
       [](ControllerFixture& f) {
         f.windows.answer = BoxAnswer::Yes;
         f.program.RemoveGroup();
       },
       {true, false},
       {GroupRun("Work")},
       {"Remove GROUP :  WORK ?"}},
      {"a moved group keeps its run",
       "Work\r\nPlay\r\n",
       {GroupRun("Play")},
       {1},
       [](ControllerFixture& f) {
         GroupTree& tree = f.program.Tree();
         tree.Move(tree.First()->NextSibling(), tree.First(), MoveMode::Before);
       },
       {true, false},
       {GroupRun("Play")},
       {}},
      {"a name the command line cannot pass back is refused",
       "A \"B\"\r\n",
       {},
       {0},
       [](ControllerFixture& f) { f.program.ToggleRunAtLogon(); },
       {false, false},
       {},
       {"A \"B\" cannot run at logon: its name cannot be passed on a command line !"}},
      {"a name longer than Windows starts is refused",
       std::string(250, 'w') + "\r\n",
       {},
       {0},
       [](ControllerFixture& f) { f.program.ToggleRunAtLogon(); },
       {false, false},
       {},
       {std::string(250, 'w') +
        " cannot run at logon: its name cannot be passed on a command line !"}},
      {"a renamed group whose new name cannot be passed loses its run, and says so",
       "Work\r\n",
       {GroupRun("Work")},
       {0},
       [](ControllerFixture& f) {
         f.dialogs.answers = {"Say \"hi\""};
         f.program.RenameGroup();
       },
       {true, false},
       {},
       {"Say \"hi\" cannot run at logon: its name cannot be passed on a command line !"}},
      {"a failed write changes nothing and says what could not be done",
       "Work\r\nPlay\r\n",
       {GroupRun("Play")},
       {0},
       [](ControllerFixture& f) {
         f.registry.logonStartsWritable = false;
         f.program.ToggleRunAtLogon();
         f.program.ToggleStartWithWindows();
       },
       {false, false},
       {GroupRun("Play")},
       {"The logon run of Work could not be changed in the registry !",
        "Starting with Windows could not be changed in the registry !"}},
      {"no group selected: the usual word, nothing written",
       "Work\r\n",
       {},
       {},
       [](ControllerFixture& f) { f.program.ToggleRunAtLogon(); },
       {false, false},
       {},
       {"No entry has been selected !"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    f.registry.logonStarts = c.before;
    StartInteractive(f, c.tree, "-m");
    GroupTree& tree = f.program.Tree();
    if (!c.selected.empty()) {
      TreeNode* node = tree.First();
      for (int i = 0; i < c.selected[0]; ++i) node = node->NextSibling();
      if (c.selected.size() > 1) node = node->FirstChild();
      tree.SetSelected(node);
    }
    EXPECT_EQ(Checks(f), c.checkedBefore);
    c.act(f);
    EXPECT_EQ(f.registry.logonStarts, c.after);
    EXPECT_EQ(f.Boxes(), c.boxes);
  }
}

TEST(LogonRuns, TheInteractiveStartRemovesRunsAndKeysWhoseGroupIsGone) {
  constexpr char kKeysFile[] = "C:\\Tools\\Launchor.keys";
  const std::string keys = "; mine\r\nCtrl+Alt+W = Work\r\nCtrl+Alt+G = Gone\r\n";
  const RunKey all = {kStranger, GroupRun("Work"), GroupRun("Gone"), StartRun()};
  struct Case {
    const char* name;
    std::optional<std::string> tree;  // none: no tree file
    RunKey after;
    bool keysKept;
  } cases[] = {
      {"a group edited out by hand", "Work\r\n", {kStranger, GroupRun("Work"), StartRun()}, false},
      // A file moved aside or cut short by a sync tool, or not there yet, tells nothing.
      {"no tree file", std::nullopt, all, true},
      {"an empty tree file", "", all, true},
      {"a tree file of blanks and line ends", "\r\n\r\n \r\n\t\n", all, true},
      // A tree that loaded only in part cannot tell which groups are gone.
      {"a tree that failed to load", "Work\r\n\t\t\tbad\r\nGone\r\n", all, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    f.registry.logonStarts = all;
    f.files.files[kKeysFile] = keys;
    if (c.tree) f.files.files[fakes::kTreeFile] = *c.tree;
    f.application.Title = kProductTitle;
    ASSERT_EQ(f.program.StartUp("Launchor.exe -m"), std::nullopt);
    EXPECT_EQ(f.registry.logonStarts, c.after);
    EXPECT_EQ(f.files.files[kKeysFile] == keys, c.keysKept);
    EXPECT_EQ(f.hotKeys.registered.size(), c.keysKept ? 2u : 1u);
  }
}

// The same file met again while the program runs: what a whole file no longer names goes, and
// a file emptied for a moment takes nothing with it.
TEST(LogonRuns, AReloadOfAnEmptyTreeFileDropsNothing) {
  constexpr char kKeysFile[] = "C:\\Tools\\Launchor.keys";
  const std::string keys = "Ctrl+Alt+W = Work\r\nCtrl+Alt+P = Play\r\n";
  ControllerFixture f;
  f.registry.logonStarts = {GroupRun("Work"), GroupRun("Play")};
  f.files.files[kKeysFile] = keys;
  StartInteractive(f, "Work\r\n\tw.exe\r\nPlay\r\n", "-m");
  for (const char* empty : {"", "\r\n\r\n", " \t "}) {
    SCOPED_TRACE(testing::PrintToString(empty));
    f.files.files[fakes::kTreeFile] = empty;
    f.program.FollowTreeFile();
    EXPECT_EQ(f.registry.logonStarts, (RunKey{GroupRun("Work"), GroupRun("Play")}));
    EXPECT_EQ(f.files.files[kKeysFile], keys);
    EXPECT_EQ(f.hotKeys.registered.size(), 2u);
  }
  EXPECT_EQ(f.view.reloaded, 3);
  // Back whole, less Play.
  f.files.files[fakes::kTreeFile] = "Work\r\n\tw.exe\r\n";
  f.program.FollowTreeFile();
  EXPECT_EQ(f.registry.logonStarts, (RunKey{GroupRun("Work")}));
  EXPECT_EQ(f.hotKeys.registered.size(), 1u);
  EXPECT_TRUE(f.hotKeys.Press(ParseCombination("Ctrl+Alt+W").value()));
  EXPECT_EQ(fakes::Started(f.log), std::vector<std::string>{"w.exe"});
}

TEST(LogonRuns, NothingIsWrittenOutsideTheWindowNorFromACdRom) {
  const RunKey stray = {GroupRun("Gone"), StartRun()};
  // A list-file run and a group run never touch the Run key.
  for (const char* commandLine : {"L.exe list.txt", "L.exe -e Work"}) {
    SCOPED_TRACE(commandLine);
    ControllerFixture f;
    f.registry.logonStarts = stray;
    f.files.files["list.txt"] = "a.exe\r\n";
    f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
    EXPECT_EQ(f.program.StartUp(commandLine), 0);
    EXPECT_TRUE(f.registry.logonChanges.empty());
  }
  // From a CD-ROM the items are shown, greyed, and the start cleans nothing.
  FormFixture f;
  f.files.driveTypes["C:\\"] = kDriveCdrom;
  f.registry.logonStarts = stray;
  StartInteractive(f, "Work\r\n", "-m");
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First());
  f.form.EditMenu.Popup(0, 0);
  EXPECT_EQ(ShownStates(f), (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
  f.form.EditMenuItem("Run at logon").Click();
  f.form.EditMenuItem("Start with Windows").Click();
  EXPECT_TRUE(f.registry.logonChanges.empty());
  EXPECT_EQ(f.registry.logonStarts, stray);
}

}  // namespace
}  // namespace launchor
