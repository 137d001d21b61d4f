#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/form_fixture.hpp"
#include "groups/tree_file.hpp"

namespace launchor {
namespace {

using fakes::FormFixture;
using fakes::StartInteractive;

constexpr char kTree[] = "Work\r\n\ta.exe\r\nPlay\r\n\tp.exe\r\n";

// What a key did that a user sees: the programs started, the boxes, the input boxes and the
// menus, in that order.
std::string WhatHappened(const FormFixture& f) {
  std::string seen;
  auto add = [&](const std::string& part) { seen += (seen.empty() ? "" : "; ") + part; };
  for (const std::string& call : f.log) {
    const std::size_t file = call.find("file=[");
    if (call.starts_with("OpenTarget") || call.starts_with("StartTarget")) {
      add("run " + call.substr(file + 6, call.find(']', file) - file - 6));
    }
  }
  for (const auto& box : f.windows.boxes) add("box " + box.text);
  for (const auto& query : f.dialogs.queries) add("ask " + query.caption);
  for (const auto& menu : f.menus.shown) {
    add("menu at " + std::to_string(menu.x) + "," + std::to_string(menu.y));
  }
  return seen;
}

TEST(TreeKeys, KeysInTheTreeAreTheEditingMenusCommands) {
  struct Case {
    const char* name;
    Key key;
    ShiftState shift;
    std::vector<int> selected;  // {group} or {group, entry}; empty: none
    std::string clipboard;      // copied before the key
    bool passed;
    std::string happened;
    std::string tree;  // empty: as it was
  } cases[] = {
      {"Enter runs the group", Key::Enter, 0, {1}, "", false, "run p.exe", ""},
      {"Enter on an entry runs the entry alone", Key::Enter, 0, {0, 0}, "", false, "run a.exe", ""},
      {"Enter with nothing selected does nothing", Key::Enter, 0, {}, "", false, "", ""},
      {"Ctrl+Enter is not the tree's", Key::Enter, kSsCtrl, {1}, "", true, "", ""},
      {"F2 renames the group",
       Key::F2,
       0,
       {0},
       "",
       false,
       "ask Rename program group ...",
       "Renamed\r\n\ta.exe\r\nPlay\r\n\tp.exe\r\n"},
      {"F2 on an entry renames its group",
       Key::F2,
       0,
       {1, 0},
       "",
       false,
       "ask Rename program group ...",
       "Work\r\n\ta.exe\r\nRenamed\r\n\tp.exe\r\n"},
      {"Delete removes the group after asking",
       Key::Delete,
       0,
       {1},
       "",
       false,
       "box Remove GROUP :  Play ?",
       "Work\r\n\ta.exe\r\n"},
      {"Delete on an entry does nothing", Key::Delete, 0, {1, 0}, "", false, "", ""},
      {"Ctrl+X cuts the entry",
       Key::X,
       kSsCtrl,
       {1, 0},
       "",
       false,
       "",
       "Work\r\n\ta.exe\r\nPlay\r\n"},
      {"Ctrl+X on a group is off", Key::X, kSsCtrl, {1}, "", false, "", ""},
      {"Ctrl+C copies the entry", Key::C, kSsCtrl, {0, 0}, "", false, "", ""},
      {"Ctrl+C on a group is off", Key::C, kSsCtrl, {0}, "", false, "", ""},
      {"Ctrl+V pastes into the group",
       Key::V,
       kSsCtrl,
       {0},
       "c.exe",
       false,
       "",
       "Work\r\n\ta.exe\r\n\tc.exe\r\nPlay\r\n\tp.exe\r\n"},
      {"Ctrl+V on an entry pastes into its group",
       Key::V,
       kSsCtrl,
       {1, 0},
       "c.exe",
       false,
       "",
       "Work\r\n\ta.exe\r\nPlay\r\n\tp.exe\r\n\tc.exe\r\n"},
      {"Ctrl+V with nothing copied is off", Key::V, kSsCtrl, {0}, "", false, "", ""},
      {"V alone is the tree's search", Key::V, 0, {0}, "c.exe", true, "", ""},
      {"Shift+F10 opens the menu at the node",
       Key::F10,
       kSsShift,
       {1, 0},
       "",
       false,
       "menu at 40,60",
       ""},
      {"Shift+F10 with nothing selected", Key::F10, kSsShift, {}, "", false, "menu at 40,60", ""},
      {"F10 alone is the window's", Key::F10, 0, {0}, "", true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    StartInteractive(f, kTree, "-m");
    f.form.ActivateLaunchor();
    GroupTree& tree = f.Program().Tree();
    if (!c.clipboard.empty()) {
      // Cut from where it was put, which leaves the tree as it was.
      tree.SetSelected(tree.AddChild(tree.First(), c.clipboard));
      f.Program().CutEntry();
    }
    tree.SetSelected(nullptr);
    if (!c.selected.empty()) {
      TreeNode* node = tree.First();
      for (int i = 0; i < c.selected[0]; ++i) node = node->NextSibling();
      if (c.selected.size() > 1) node = node->FirstChild();
      tree.SetSelected(node);
    }
    f.log.clear();
    f.windows.answer = BoxAnswer::Yes;
    f.dialogs.answers.push_back("Renamed");

    EXPECT_EQ(f.form.KeyDown(c.key, c.shift), c.passed);
    EXPECT_EQ(WhatHappened(f), c.happened);
    EXPECT_EQ(TreeText(tree), c.tree.empty() ? kTree : c.tree);
  }
}

TEST(TreeKeys, CutAndCopyFillTheClipboardThatPasteEmpties) {
  FormFixture f;
  StartInteractive(f, kTree, "-m");
  f.form.ActivateLaunchor();
  GroupTree& tree = f.Program().Tree();
  tree.SetSelected(tree.First()->FirstChild());
  EXPECT_FALSE(f.form.KeyDown(Key::C, kSsCtrl));
  tree.SetSelected(tree.First()->NextSibling());
  EXPECT_FALSE(f.form.KeyDown(Key::V, kSsCtrl));
  EXPECT_EQ(TreeText(tree), "Work\r\n\ta.exe\r\nPlay\r\n\tp.exe\r\n\ta.exe\r\n");
  tree.SetSelected(tree.First()->NextSibling()->FirstChild());
  EXPECT_FALSE(f.form.KeyDown(Key::X, kSsCtrl));
  tree.SetSelected(tree.First());
  EXPECT_FALSE(f.form.KeyDown(Key::V, kSsCtrl));
  EXPECT_EQ(TreeText(tree), "Work\r\n\ta.exe\r\n\tp.exe\r\nPlay\r\n\ta.exe\r\n");
}

TEST(TreeKeys, KeysGoOnWhenTheTreeIsNotShown) {
  // The information panel stands in the tree's place: a key is not the hidden tree's.
  FormFixture f;
  StartInteractive(f, kTree, "-m");
  f.form.ActivateLaunchor();
  f.Program().Tree().SetSelected(f.Program().Tree().First());
  f.form.GroupTreeView.SetVisible(false);
  f.log.clear();
  for (const Key key : {Key::Enter, Key::Delete, Key::F2}) {
    EXPECT_TRUE(f.form.KeyDown(key, 0));
  }
  EXPECT_TRUE(f.form.KeyDown(Key::F10, kSsShift));
  EXPECT_EQ(WhatHappened(f), "");
  EXPECT_EQ(TreeText(f.Program().Tree()), kTree);
}

}  // namespace
}  // namespace launchor
