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

std::vector<std::string> Boxes(const FormFixture& f) {
  std::vector<std::string> texts;
  for (const auto& box : f.windows.boxes) texts.push_back(box.text);
  return texts;
}

// The two items' check marks as the menu shows them.
std::pair<bool, bool> Checks(FormFixture& f) {
  f.form.EditMenu.Popup(0, 0);
  const std::vector<MenuItemView>& items = f.menus.shown.back().items;
  return {items[17].checked, items[18].checked};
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
    std::function<void(FormFixture&)> act;
    std::pair<bool, bool> checkedBefore;
    RunKey after;
    std::vector<std::string> boxes;
  } cases[] = {
      {"none: both are added",
       "Work\r\n\ta.exe\r\n",
       {kStranger},
       {0, 0},
       [](FormFixture& f) {
         f.form.RunAtLogonItem->Click();
         f.form.StartWithWindowsItem->Click();
       },
       {false, false},
       {kStranger, GroupRun("Work"), StartRun()},
       {}},
      {"this copy: both are removed",
       "Work\r\n",
       {kStranger, GroupRun("Work"), StartRun()},
       {0},
       [](FormFixture& f) {
         f.form.RunAtLogonItem->Click();
         f.form.StartWithWindowsItem->Click();
       },
       {true, true},
       {kStranger},
       {}},
      {"another copy's entries are not this copy's, and stay",
       "Work\r\n",
       {GroupRun("Work", kOtherCopy), StartRun(kOtherCopy)},
       {0},
       [](FormFixture& f) {
         f.form.RunAtLogonItem->Click();
         f.form.StartWithWindowsItem->Click();
       },
       {false, false},
       {GroupRun("Work", kOtherCopy), StartRun(kOtherCopy), GroupRun("Work"), StartRun()},
       {}},
      {"an entry of this copy's name that starts another program is not this copy's",
       "Work\r\n",
       {{StartRun().first, "\"C:\\Elsewhere\\Launchor.exe\" -m"}},
       {0},
       [](FormFixture&) {},
       {false, false},
       {{StartRun().first, "\"C:\\Elsewhere\\Launchor.exe\" -m"}},
       {}},
      {"a renamed group keeps its run under the new name",
       "Work\r\n\ta.exe\r\nPlay\r\n",
       {GroupRun("Work"), GroupRun("Play")},
       {0},
       [](FormFixture& f) {
         f.dialogs.answers = {"Работа"};
         f.form.RenameGroupItem->Click();
       },
       {true, false},
       {GroupRun("Работа"), GroupRun("Play")},
       {}},
      {"a removed group loses its run",
       "Work\r\nPlay\r\n",
       {GroupRun("Work"), GroupRun("Play")},
       {1},
       [](FormFixture& f) {
         f.windows.answer = BoxAnswer::Yes;
         f.form.RemoveGroupItem->Click();
       },
       {true, false},
       {GroupRun("Work")},
       {"Remove GROUP :  Play ?"}},
      {"two groups of one name share one run, kept while one of them is left",
       "Work\r\n\ta.exe\r\nWORK\r\n\tb.exe\r\n",
       {GroupRun("Work")},
       {1},
       [](FormFixture& f) {
         f.windows.answer = BoxAnswer::Yes;
         f.form.RemoveGroupItem->Click();
       },
       {true, false},
       {GroupRun("Work")},
       {"Remove GROUP :  WORK ?"}},
      {"a moved group keeps its run",
       "Work\r\nPlay\r\n",
       {GroupRun("Play")},
       {1},
       [](FormFixture& f) {
         GroupTree& tree = f.form.GroupTreeView.Items;
         tree.Move(tree.First()->NextSibling(), tree.First(), MoveMode::Before);
       },
       {true, false},
       {GroupRun("Play")},
       {}},
      {"a name the command line cannot pass back is refused",
       "A \"B\"\r\n",
       {},
       {0},
       [](FormFixture& f) { f.form.RunAtLogonItem->Click(); },
       {false, false},
       {},
       {"A \"B\" cannot run at logon: its name cannot be passed on a command line !"}},
      {"a name longer than Windows starts is refused",
       std::string(250, 'w') + "\r\n",
       {},
       {0},
       [](FormFixture& f) { f.form.RunAtLogonItem->Click(); },
       {false, false},
       {},
       {std::string(250, 'w') +
        " cannot run at logon: its name cannot be passed on a command line !"}},
      {"a renamed group whose new name cannot be passed loses its run, and says so",
       "Work\r\n",
       {GroupRun("Work")},
       {0},
       [](FormFixture& f) {
         f.dialogs.answers = {"Say \"hi\""};
         f.form.RenameGroupItem->Click();
       },
       {true, false},
       {},
       {"Say \"hi\" cannot run at logon: its name cannot be passed on a command line !"}},
      {"a failed write changes nothing and says what could not be done",
       "Work\r\nPlay\r\n",
       {GroupRun("Play")},
       {0},
       [](FormFixture& f) {
         f.registry.logonStartsWritable = false;
         f.form.RunAtLogonItem->Click();
         f.form.StartWithWindowsItem->Click();
       },
       {false, false},
       {GroupRun("Play")},
       {"The logon run of Work could not be changed in the registry !",
        "Starting with Windows could not be changed in the registry !"}},
      {"no group selected: the usual word, nothing written",
       "Work\r\n",
       {},
       {},
       [](FormFixture& f) { f.form.RunAtLogonItem->Click(); },
       {false, false},
       {},
       {"No entry has been selected !"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    f.registry.logonStarts = c.before;
    StartInteractive(f, c.tree, "-m");
    GroupTree& tree = f.form.GroupTreeView.Items;
    if (!c.selected.empty()) {
      TreeNode* node = tree.First();
      for (int i = 0; i < c.selected[0]; ++i) node = node->NextSibling();
      if (c.selected.size() > 1) node = node->FirstChild();
      tree.SetSelected(node);
    }
    EXPECT_EQ(Checks(f), c.checkedBefore);
    c.act(f);
    EXPECT_EQ(f.registry.logonStarts, c.after);
    EXPECT_EQ(Boxes(f), c.boxes);
  }
}

TEST(LogonRuns, TheInteractiveStartRemovesRunsWhoseGroupIsGone) {
  struct Case {
    const char* name;
    std::optional<std::string> tree;  // none: no tree file
    RunKey after;
  } cases[] = {
      {"a group edited out by hand", "Work\r\n", {kStranger, GroupRun("Work"), StartRun()}},
      {"no tree file: no group is left", std::nullopt, {kStranger, StartRun()}},
      // A tree that loaded only in part cannot tell which groups are gone.
      {"a tree that failed to load",
       "Work\r\n\t\t\tbad\r\nGone\r\n",
       {kStranger, GroupRun("Work"), GroupRun("Gone"), StartRun()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    f.registry.logonStarts = {kStranger, GroupRun("Work"), GroupRun("Gone"), StartRun()};
    if (c.tree) f.files.files[fakes::kTreeFile] = *c.tree;
    f.application.Title = kProductTitle;
    ASSERT_EQ(f.form.StartUp("Launchor.exe -m"), std::nullopt);
    EXPECT_EQ(f.registry.logonStarts, c.after);
  }
}

TEST(LogonRuns, NothingIsWrittenOutsideTheWindowNorFromACdRom) {
  const RunKey stray = {GroupRun("Gone"), StartRun()};
  // A list-file run and a group run never touch the Run key.
  for (const char* commandLine : {"L.exe list.txt", "L.exe -e Work"}) {
    SCOPED_TRACE(commandLine);
    FormFixture f{fakes::Window::NotMade};
    f.registry.logonStarts = stray;
    f.files.files["list.txt"] = "a.exe\r\n";
    f.files.files[fakes::kTreeFile] = "Work\r\n\ta.exe\r\n";
    EXPECT_EQ(f.form.StartUp(commandLine), 0);
    EXPECT_TRUE(f.registry.logonChanges.empty());
  }
  // From a CD-ROM the items are shown, greyed, and the start cleans nothing.
  FormFixture f;
  f.files.driveTypes["C:\\"] = kDriveCdrom;
  f.registry.logonStarts = stray;
  StartInteractive(f, "Work\r\n", "-m");
  f.form.GroupTreeView.Items.SetSelected(f.form.GroupTreeView.Items.First());
  f.form.EditMenu.Popup(0, 0);
  EXPECT_FALSE(f.menus.shown.back().items[17].enabled);
  EXPECT_FALSE(f.menus.shown.back().items[18].enabled);
  f.form.RunAtLogonItem->Click();
  f.form.StartWithWindowsItem->Click();
  EXPECT_TRUE(f.registry.logonChanges.empty());
  EXPECT_EQ(f.registry.logonStarts, stray);
}

}  // namespace
}  // namespace launchor
