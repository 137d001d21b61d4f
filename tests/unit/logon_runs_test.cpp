#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/logon_runs.hpp"
#include "fakes/form_fixture.hpp"
#include "groups/tree_file.hpp"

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
  return {runs.GroupEntryName(group), "\"" + copy + "\" -e \"" + group + "\" --logon"};
}
// As earlier copies wrote them, before a logon run said so.
std::pair<const std::string, std::string> OldGroupRun(const std::string& group) {
  fakes::FakeRegistry registry;
  const LogonRuns runs(registry, fakes::kExecutable);
  return {runs.GroupEntryName(group),
          "\"" + std::string(fakes::kExecutable) + "\" -e \"" + group + "\""};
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
  // Reads the menu shown last, so EditMenu.Popup has to come first; with nothing shown, back()
  // would act on an empty list. The pairs come in menu order, Run at logon before Start with
  // Windows.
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
  // Work has no run, so the first check mark goes; the second belongs to the program, not to a
  // group, and stays.
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First());
  f.form.EditMenu.Popup(0, 0);
  EXPECT_EQ(ShownStates(f), (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}}));
}

TEST(LogonRuns, EntriesNameTheirCopyAndStartItExactly) {
  EXPECT_EQ(StartRun().second, "\"C:\\Tools\\Launchor.exe\" -m");
  EXPECT_EQ(GroupRun("Работа 😀").second, "\"C:\\Tools\\Launchor.exe\" -e \"Работа 😀\" --logon");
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
      {"a run stored by an earlier copy is the group's run",
       "Work\r\n",
       {OldGroupRun("Work")},
       {0},
       [](ControllerFixture& f) { f.program.ToggleRunAtLogon(); },
       {true, false},
       {},
       {}},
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
      {"a renamed group whose new name cannot be passed keeps its run under the old name, and "
       "says so",
       "Work\r\n",
       {GroupRun("Work")},
       {0},
       [](ControllerFixture& f) {
         f.dialogs.answers = {"Say \"hi\""};
         f.program.RenameGroup();
       },
       {true, false},
       {GroupRun("Work")},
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

// However the tree file looks when it is read, at the start or again while the program runs, the
// shortcut keys and the logon runs stay: a group it does not name may be back with the next
// version, which another program may be writing now.
TEST(LogonRuns, NoReadOfTheTreeFileRemovesARunOrAKey) {
  constexpr char kKeysFile[] = "C:\\Tools\\Launchor.keys";
  const std::string keys = "; mine\r\nCtrl+Alt+W = Work\r\nCtrl+Alt+G = Gone\r\n";
  const std::string good = "Work\r\n\tw.exe\r\nGone\r\n\tg.exe\r\n";
  const RunKey all = {kStranger, GroupRun("Work"), GroupRun("Gone"), StartRun()};
  const struct {
    const char* name;
    std::optional<std::string> tree;  // none: no tree file
  } cases[] = {
      {"a group edited out by hand", "Work\r\n\tw.exe\r\n"},
      {"no tree file", std::nullopt},
      {"an empty tree file", ""},
      {"a tree file of blanks and line ends", "\r\n\r\n \r\n\t\n"},
      {"a tree that fails to load", "Work\r\n\t\t\tbad\r\nGone\r\n"},
      {"bytes no editor writes",
       std::string("\x9C\xA7\x13\xFE\x01Q\x88\x07\xE2\x91\xC3\x28\x7F", 13)},
      {"cut by a NUL before the group",
       std::string("Work\r\n\tw.exe\r\n\0Gone\r\n\tg.exe\r\n", 28)},
      {"half-written", good.substr(0, 15)},
      {"another form: UTF-16 without the group", std::string("\xFF\xFEW\0o\0r\0k\0", 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool atStart : {true, false}) {
      SCOPED_TRACE(atStart ? "read at the start" : "read again while running");
      ControllerFixture f;
      f.registry.logonStarts = all;
      f.files.files[kKeysFile] = keys;
      const auto lay = [&] {
        if (c.tree) {
          f.files.files[fakes::kTreeFile] = *c.tree;
        } else {
          f.files.files.erase(fakes::kTreeFile);
        }
      };
      if (atStart) lay();
      StartInteractive(f, atStart ? "" : good, "-m");
      if (!atStart) {
        lay();
        f.program.FollowTreeFile();
      }
      EXPECT_EQ(f.registry.logonStarts, all);
      EXPECT_EQ(f.files.files[kKeysFile], keys);
      EXPECT_EQ(f.hotKeys.registered.size(), 2u);
      // The key of a group that is not in the tree says so; the good file back, it runs it.
      f.windows.boxes.clear();
      EXPECT_TRUE(f.hotKeys.Press(ParseCombination("Ctrl+Alt+G").value()));
      if (f.program.Tree().FindGroup("Gone") == nullptr) {
        EXPECT_EQ(f.Boxes(), std::vector<std::string>{"Gone was not found !"});
      }
      f.files.files[fakes::kTreeFile] = good;
      f.log.clear();
      f.program.FollowTreeFile();
      EXPECT_TRUE(f.hotKeys.Press(ParseCombination("Ctrl+Alt+G").value()));
      if (!f.program.Modified()) {
        EXPECT_EQ(fakes::Started(f.log), std::vector<std::string>{"g.exe"});
      }
      EXPECT_EQ(f.registry.logonStarts, all);
    }
  }
}

// At logon nobody is there to read a box: the logon run of a group that is not in the tree runs
// nothing and says nothing. The same group run by hand, or by a run stored before logon runs said
// so, still says that it was not found.
TEST(LogonRuns, ARunAtLogonOfAGroupNotInTheTreeSaysNothing) {
  const struct {
    const char* name;
    std::string commandLine;
    std::optional<std::string> tree;
    std::vector<std::string> boxes;
  } cases[] = {
      {"the logon run", GroupRun("Gone").second, "Work\r\n\tw.exe\r\n", {}},
      {"the logon run, no tree file", GroupRun("Gone").second, std::nullopt, {}},
      {"by hand", "L.exe -e Gone", "Work\r\n\tw.exe\r\n", {"Gone was not found !"}},
      {"a run stored before", OldGroupRun("Gone").second, "Work\r\n", {"Gone was not found !"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    if (c.tree) f.files.files[fakes::kTreeFile] = *c.tree;
    EXPECT_EQ(f.program.StartUp(c.commandLine), 1);
    EXPECT_EQ(f.Boxes(), c.boxes);
    EXPECT_TRUE(fakes::Started(f.log).empty());
  }
  // A group that is there runs as ever.
  ControllerFixture f;
  f.files.files[fakes::kTreeFile] = "Work\r\n\tw.exe\r\n";
  EXPECT_EQ(f.program.StartUp(GroupRun("Work").second), 0);
  EXPECT_EQ(fakes::Started(f.log), std::vector<std::string>{"w.exe"});
}

TEST(LogonRuns, NothingIsWrittenOutsideTheWindowNorFromACdRom) {
  // Gone is in no tree here, so a start that cleaned up would remove it and be noticed.
  const RunKey stray = {GroupRun("Gone"), StartRun()};
  // A list-file run and a group run never touch the Run key.
  for (const char* commandLine : {"L.exe list.txt", "L.exe -e Work"}) {
    SCOPED_TRACE(commandLine);
    ControllerFixture f;
    f.registry.logonStarts = stray;
    f.files.files["list.txt"] = "a.exe\r\n";
    f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
    EXPECT_EQ(f.program.StartUp(commandLine), 0);
    // Looks at the recorded changes rather than the key's contents, so a write that put back the
    // same value would show too.
    EXPECT_TRUE(f.registry.logonChanges.empty());
  }
  // From a CD-ROM the items are shown, greyed, and the start cleans nothing.
  FormFixture f;
  // Set before the start, because the clean-up happens during it.
  f.files.driveTypes["C:\\"] = kDriveCdrom;
  f.registry.logonStarts = stray;
  StartInteractive(f, "Work\r\n", "-m");
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First());
  f.form.EditMenu.Popup(0, 0);
  // Greyed items still show the real state: Work has no run, the start entry exists.
  EXPECT_EQ(ShownStates(f), (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
  f.form.EditMenuItem("Run at logon").Click();
  f.form.EditMenuItem("Start with Windows").Click();
  EXPECT_TRUE(f.registry.logonChanges.empty());
  EXPECT_EQ(f.registry.logonStarts, stray);
}

// A renamed or removed group from a CD-ROM changes the tree in the window alone: no file beside
// the program and no Run key entry is written, by any command, and the commands that only write
// are off.
TEST(LogonRuns, NoCommandWritesFromACdRom) {
  FormFixture f;
  f.files.driveTypes["C:\\"] = kDriveCdrom;
  const RunKey runs = {GroupRun("Work"), GroupRun("Play")};
  f.registry.logonStarts = runs;
  f.files.files["C:\\Tools\\Launchor.keys"] = "Ctrl+Alt+W = Work\r\nCtrl+Alt+P = Play\r\n";
  StartInteractive(f, "Work\r\n\tw.exe\r\nPlay\r\n\tp.exe\r\n", "-m");
  const std::map<std::string, std::string> disk = f.files.files;
  auto& items = f.form.GroupTreeView.Items;
  items.SetSelected(items.First());
  f.form.EditMenu.Popup(0, 0);
  for (const char* writer : {"Export group", "Create link", "Shortcut key...", "Create shortcut"}) {
    EXPECT_FALSE(f.form.EditMenuItem(writer).Enabled) << writer;
    f.form.EditMenuItem(writer).Click();
  }
  f.dialogs.answers = {"Job"};
  f.form.EditMenuItem("Rename group").Click();
  items.SetSelected(items.First()->NextSibling());
  f.windows.answer = BoxAnswer::Yes;
  f.form.EditMenuItem("Remove group").Click();
  f.Program().Exit();
  EXPECT_EQ(TreeText(f.Program().Tree()), "Job\r\n\tw.exe\r\n");
  EXPECT_EQ(f.files.files, disk);
  EXPECT_EQ(f.registry.logonStarts, runs);
  EXPECT_TRUE(f.dialogs.shortcutDialogs.empty());
  for (const std::string& call : f.log) EXPECT_FALSE(call.starts_with("CreateShortcut")) << call;
}

}  // namespace
}  // namespace launchor
