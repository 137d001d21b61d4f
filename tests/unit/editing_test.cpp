#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/form_fixture.hpp"
#include "groups/tree_file.hpp"

namespace launchor {
namespace {

using fakes::Captions;
using fakes::FormFixture;
using fakes::Started;
using fakes::StartInteractive;

constexpr char kNoSelection[] = "No entry has been selected !";
constexpr char kEmptyTree[] = "The list doesn't contain any entries !";

// The node at a path of sibling indexes from the top: {1, 0} is the second group's first entry.
TreeNode* At(GroupTree& tree, std::vector<int> path) {
  TreeNode* node = tree.First();
  for (std::size_t depth = 0; depth < path.size(); ++depth) {
    if (depth > 0) node = node->FirstChild();
    for (int i = 0; i < path[depth]; ++i) node = node->NextSibling();
  }
  return node;
}

// Selects the node at the path; an empty path selects nothing.
void Select(FormFixture& f, const std::vector<int>& path) {
  if (!path.empty()) f.form.TreeView1.Items.SetSelected(At(f.form.TreeView1.Items, path));
}

std::vector<std::string> Boxes(const FormFixture& f) {
  std::vector<std::string> texts;
  for (const auto& box : f.windows.boxes) texts.push_back(box.text);
  return texts;
}

TEST(Editing, PopupEnablesTheEntryCommandsAndPaste) {
  struct Case {
    const char* name;
    std::string tree;
    std::vector<int> selected;  // empty: nothing selected
    std::string clipboard;
    bool entryCommands;
    bool paste;
  } cases[] = {
      {"empty tree", "", {}, "x", false, false},
      {"nothing selected", "Work\r\n\ta\r\n", {}, "", false, false},
      {"a group", "Work\r\n\ta\r\n", {0}, "", false, false},
      {"an entry", "Work\r\n\ta\r\n", {0, 0}, "", true, false},
      {"a deeper node", "Work\r\n\ta\r\n\t\tdeep\r\n", {0, 0, 0}, "", true, false},
      {"clipboard filled", "Work\r\n\ta\r\n", {0}, "x", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, c.tree, "-m");
    Select(f, c.selected);
    f.form.ClipboardEntry = c.clipboard;
    f.form.BtnMenu.MouseUp(TMouseButton::mbLeft, 0, 0, 0);
    ASSERT_EQ(f.menus.shown.size(), 1u);
    const auto& items = f.menus.shown[0].items;
    for (std::size_t i : {10u, 11u, 12u, 14u, 15u, 16u}) {
      EXPECT_EQ(items[i].enabled, c.entryCommands) << items[i].caption;
    }
    EXPECT_EQ(items[13].enabled, c.paste);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(items[i].enabled) << items[i].caption;
  }
}

TEST(Editing, CurrentNode) {
  struct Case {
    const char* name;
    std::string tree;
    std::vector<int> selected;
    bool toGroup, fallback;
    std::string node;  // text of the node given; empty: none
    bool placeholder;
    std::string box;
    std::string selectedAfter;
  } cases[] = {
      {"empty tree, fallback", "", {}, true, true, "", true, "", ""},
      {"empty tree", "", {}, true, false, "", false, kEmptyTree, ""},
      {"no selection, fallback",
       "Work\r\n\ta\r\nPlay\r\n",
       {},
       true,
       true,
       "Work",
       false,
       "",
       "Work"},
      {"no selection", "Work\r\n\ta\r\n", {}, true, false, "", false, kNoSelection, ""},
      {"a group", "Work\r\nPlay\r\n", {1}, true, false, "Play", false, "", "Play"},
      {"an entry to its group", "Work\r\n\ta\r\n", {0, 0}, true, false, "Work", false, "", "a"},
      {"an entry as itself", "Work\r\n\ta\r\n", {0, 0}, false, false, "a", false, "", "a"},
      {"a deeper node to its parent",
       "W\r\n\ta\r\n\t\td\r\n",
       {0, 0, 0},
       true,
       false,
       "a",
       false,
       "",
       "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, c.tree, "-m");
    Select(f, c.selected);
    bool placeholder = false;
    TreeNode* node = f.form.CurrentNode(c.toGroup, c.fallback, &placeholder);
    EXPECT_EQ(node != nullptr ? node->Text() : "", c.node);
    EXPECT_EQ(placeholder, c.placeholder);
    EXPECT_EQ(Boxes(f), c.box.empty() ? std::vector<std::string>{} : std::vector{c.box});
    const TreeNode* selected = f.form.TreeView1.Items.Selected();
    EXPECT_EQ(selected != nullptr ? selected->Text() : "", c.selectedAfter);
  }
}

TEST(Editing, RemoveGroupAsksFirst) {
  for (const int answer : {kIdYes, kIdNo}) {
    FormFixture f;
    StartInteractive(f, "Work\r\n\ta\r\nGames\r\n\tg\r\n", "-m");
    f.form.TreeView1.Items.SetSelected(At(f.form.TreeView1.Items, {1, 0}));  // an entry of Games
    f.windows.answer = answer;
    f.form.Deletegroup1->Click();
    ASSERT_EQ(f.windows.boxes.size(), 1u);
    EXPECT_EQ(f.windows.boxes[0].text, "Remove GROUP :  Games ?");
    EXPECT_EQ(f.windows.boxes[0].flags & 0xF, 0x4u);  // Yes and No
    EXPECT_EQ(TreeText(f.form.TreeView1.Items),
              answer == kIdYes ? "Work\r\n\ta\r\n" : "Work\r\n\ta\r\nGames\r\n\tg\r\n");
    EXPECT_EQ(f.form.Modified, answer == kIdYes);
  }
}

TEST(Editing, CutCopyAndPasteUseTheInternalClipboard) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta.exe [WAIT]\r\nPlay\r\n\tp.exe\r\n", "-m");
  GroupTree& tree = f.form.TreeView1.Items;
  tree.SetSelected(At(tree, {1, 0}));
  f.form.Copyfile1->Click();
  EXPECT_EQ(f.form.ClipboardEntry, "p.exe");
  EXPECT_FALSE(f.form.Modified);
  f.form.Pastefile1->Click();
  f.form.Pastefile1->Click();  // the clipboard keeps its text
  EXPECT_EQ(TreeText(tree), "Work\r\n\ta.exe [WAIT]\r\nPlay\r\n\tp.exe\r\n\tp.exe\r\n\tp.exe\r\n");
  EXPECT_TRUE(At(tree, {1})->Expanded());
  EXPECT_EQ(tree.Selected()->Text(), "p.exe");  // the pasted entries are not selected
  EXPECT_EQ(tree.Selected(), At(tree, {1, 0}));

  // Cut of a group's only entry leaves it empty; pasted into another group, it goes last.
  f.form.Modified = false;
  tree.SetSelected(At(tree, {0, 0}));
  f.form.Cutfile1->Click();
  EXPECT_TRUE(f.form.Modified);
  EXPECT_EQ(f.form.ClipboardEntry, "a.exe [WAIT]");
  EXPECT_FALSE(At(tree, {0})->HasChildren());
  tree.SetSelected(At(tree, {1}));
  f.form.Pastefile1->Click();
  EXPECT_EQ(TreeText(tree), "Work\r\nPlay\r\n\tp.exe\r\n\tp.exe\r\n\tp.exe\r\n\ta.exe [WAIT]\r\n");
  EXPECT_TRUE(f.windows.boxes.empty());
}

TEST(Editing, ExpandAndCollapseAllTouchOnlyTheGroups) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta\r\n\t\tdeep\r\nPlay\r\n\tp\r\n", "-m");
  GroupTree& tree = f.form.TreeView1.Items;
  f.form.Expandall1->Click();
  EXPECT_TRUE(At(tree, {0})->Expanded());
  EXPECT_TRUE(At(tree, {1})->Expanded());
  EXPECT_FALSE(At(tree, {0, 0})->Expanded());
  tree.Expand(At(tree, {0, 0}));
  f.form.Collapseall1->Click();
  EXPECT_FALSE(At(tree, {0})->Expanded());
  EXPECT_FALSE(At(tree, {1})->Expanded());
  EXPECT_TRUE(At(tree, {0, 0})->Expanded());
  EXPECT_FALSE(f.form.Modified);

  FormFixture empty;
  StartInteractive(empty, "", "-m");
  empty.form.Expandall1->Click();
  EXPECT_EQ(Boxes(empty), std::vector<std::string>{kEmptyTree});
}

TEST(Editing, ExecuteEntryNeverEndsTheProgramButExecuteGroupDoes) {
  FormFixture f;
  StartInteractive(f, "Work\r\n\ta.exe +T\r\n\tb.exe\r\n", "-m");
  GroupTree& tree = f.form.TreeView1.Items;
  tree.SetSelected(At(tree, {0, 0}));
  f.form.Executefile1->Click();
  EXPECT_EQ(Started(f.log), std::vector<std::string>{"a.exe"});
  EXPECT_TRUE(f.form.ExitAfterRun);
  EXPECT_FALSE(f.application.Terminated());
  f.form.Execute1->Click();  // the entry's group
  EXPECT_EQ(Started(f.log), (std::vector<std::string>{"a.exe", "a.exe", "b.exe"}));
  EXPECT_TRUE(f.application.Terminated());

  // With the flag set, Execute group ends the program even when it had no group to run.
  FormFixture g;
  StartInteractive(g, "Work\r\n\ta.exe\r\n", "-m");
  g.form.ExitAfterRun = true;
  g.form.Execute1->Click();
  EXPECT_EQ(Boxes(g), std::vector<std::string>{kNoSelection});
  EXPECT_TRUE(Started(g.log).empty());
  EXPECT_TRUE(g.application.Terminated());
}

TEST(Editing, CommandsWithoutANodeSayWhy) {
  struct Case {
    std::string tree;
    std::string box;
  } cases[] = {{"", kEmptyTree}, {"Work\r\n\ta\r\n", kNoSelection}};
  for (const Case& c : cases) {
    FormFixture f;
    StartInteractive(f, c.tree, "-m");
    for (TMenuItem* item : {f.form.Deletegroup1, f.form.Cutfile1, f.form.Copyfile1,
                            f.form.Pastefile1, f.form.Executefile1}) {
      f.windows.boxes.clear();
      item->Click();
      EXPECT_EQ(Boxes(f), std::vector<std::string>{c.box}) << item->Caption;
    }
    EXPECT_EQ(TreeText(f.form.TreeView1.Items), c.tree);
    EXPECT_FALSE(f.form.Modified);
    EXPECT_TRUE(Started(f.log).empty());
  }
}

}  // namespace
}  // namespace launchor
