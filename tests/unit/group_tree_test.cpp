#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "groups/group_run.hpp"
#include "groups/group_tree.hpp"
#include "groups/tree_file.hpp"

namespace launchor {
namespace {

std::string Order(const GroupTree& tree) {
  std::string order;
  tree.Walk([&](const TreeNode& node, std::size_t level) {
    order += std::string(level, '.') + node.Text() + " ";
  });
  return order;
}

TreeNode* Find(const GroupTree& tree, const std::string& text) {
  for (TreeNode* node = tree.First(); node != nullptr; node = GroupTree::Next(node)) {
    if (node->Text() == text) return node;
  }
  return nullptr;
}

TEST(GroupTree, NodeOperations) {
  GroupTree tree;
  TreeNode* work = tree.AddChild(nullptr, "Work");
  TreeNode* editor = tree.AddChild(work, "Editor");
  TreeNode* mail = tree.AddSibling(editor, "Mail");
  TreeNode* play = tree.AddSibling(work, "Play");
  tree.InsertBefore(editor, "First");
  tree.InsertBefore(work, "Top");
  EXPECT_EQ(Order(tree), "Top Work .First .Editor .Mail Play ");
  EXPECT_EQ(tree.Count(), 6u);
  EXPECT_EQ(mail->Level(), 1u);
  EXPECT_EQ(mail->Parent(), work);
  EXPECT_EQ(mail->PrevSibling(), editor);
  EXPECT_EQ(GroupTree::Next(mail), play);
  EXPECT_EQ(GroupTree::Next(play), nullptr);

  tree.SetSelected(editor);
  tree.Delete(editor);
  EXPECT_EQ(tree.Selected(), nullptr);
  tree.DeleteChildren(work);
  EXPECT_EQ(Order(tree), "Top Work Play ");
  tree.Delete(tree.First());
  EXPECT_EQ(Order(tree), "Work Play ");
  tree.Clear();
  EXPECT_TRUE(tree.Empty());
  EXPECT_EQ(tree.Count(), 0u);
}

TEST(GroupTree, TreeOrderIgnoresExpansion) {
  GroupTree tree;
  LoadTreeText(tree, "A\n\tB\n\t\tC\nD");
  tree.Collapse(tree.First());
  std::vector<std::string> order;
  for (TreeNode* node = tree.First(); node != nullptr; node = GroupTree::Next(node)) {
    order.push_back(node->Text());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(GroupTree, Move) {
  struct Case {
    const char* name;
    std::string moved, target;
    MoveMode mode;
    std::string order;
  } cases[] = {
      {"entry before an entry", "Chess", "Editor", MoveMode::Before,
       "Work .Chess .Editor .Browser Play .Cards Mail "},
      {"entry to the end of its group", "Editor", "Work", MoveMode::LastChild,
       "Work .Browser .Chess .Editor Play .Cards Mail "},
      {"entry into another group", "Editor", "Play", MoveMode::LastChild,
       "Work .Browser .Chess Play .Cards .Editor Mail "},
      {"group with its entries", "Play", "Work", MoveMode::Before,
       "Play .Cards Work .Editor .Browser .Chess Mail "},
      {"before itself", "Browser", "Browser", MoveMode::Before,
       "Work .Editor .Browser .Chess Play .Cards Mail "},
      {"own last child", "Work", "Work", MoveMode::LastChild,
       "Work .Editor .Browser .Chess Play .Cards Mail "},
      {"into its own subtree", "Work", "Chess", MoveMode::LastChild,
       "Work .Editor .Browser .Chess Play .Cards Mail "},
  };
  for (const Case& c : cases) {
    GroupTree tree;
    LoadTreeText(tree, "Work\n\tEditor\n\tBrowser\n\tChess\nPlay\n\tCards\nMail");
    TreeNode* moved = Find(tree, c.moved);
    tree.SetSelected(moved);
    tree.Move(moved, Find(tree, c.target), c.mode);
    EXPECT_EQ(Order(tree), c.order) << c.name;
    EXPECT_EQ(tree.Selected(), moved) << c.name;
    EXPECT_EQ(tree.Count(), 7u) << c.name;
  }
}

TEST(GroupTree, MoveExpandsTheNewParentAndCollapsesAnEmptiedOne) {
  GroupTree tree;
  LoadTreeText(tree, "Work\n\tEditor\nPlay\n\tCards");
  TreeNode* work = Find(tree, "Work");
  TreeNode* play = Find(tree, "Play");
  tree.Expand(work);
  tree.Expand(play);
  tree.Move(Find(tree, "Editor"), play, MoveMode::LastChild);
  EXPECT_FALSE(work->Expanded());
  EXPECT_FALSE(work->HasChildren());
  EXPECT_TRUE(play->Expanded());
  tree.Move(play, work, MoveMode::Before);
  EXPECT_FALSE(play->Expanded());  // a moved group shows collapsed
}

TEST(GroupTree, GroupLookupAndRun) {
  // "Mail " ends in a blank, as a group typed in the window may.
  const std::string text =
      "Work\n\tA\n\t\tB\n\tC\nWORK\n\tsecond\n\xC9t\xE9\n\taccented\nEmpty\nMail \n\tm\n"
      "Last\n\tx\n";
  GroupTree tree;
  LoadTreeText(tree, text);
  struct Case {
    std::string name;
    std::vector<std::string> lines;
  } cases[] = {
      {"work", {"A", "B", "C"}},
      {"WORK", {"A", "B", "C"}},  // the first of equal names
      {"\xC9t\xE9", {"accented"}},
      {"\xC9T\xC9", {}},  // accented letters are not folded
      {"\xE9t\xE9", {}},
      {"Empty", {}},
      {"Last", {"x"}},
      {"Missing", {}},
      {"", {}},
      {"A", {}},  // entries are no groups
      // Names are trimmed: the shortcuts file and a command line name "Mail " as "Mail".
      {"Mail", {"m"}},
      {"mail ", {"m"}},
      {" MAIL\t", {"m"}},
      {"Mai l", {}},
  };
  // The tree and a run straight from the file's text find the same group, or both none.
  for (const Case& c : cases) {
    EXPECT_EQ(GroupEntryLines(tree, c.name), c.lines) << c.name;
    const auto inText = GroupEntryLinesInText(text, c.name);
    EXPECT_EQ(inText.value_or(std::vector<std::string>{}), c.lines) << c.name;
    EXPECT_EQ(inText.has_value(), tree.FindGroup(c.name) != nullptr) << c.name;
  }

  GroupTree withEmptyName;
  LoadTreeText(withEmptyName, "Work\n\n\tunder the empty name");
  EXPECT_EQ(GroupEntryLines(withEmptyName, ""), (std::vector<std::string>{"under the empty name"}));
}

}  // namespace
}  // namespace launchor
