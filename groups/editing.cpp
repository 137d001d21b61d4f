#include "groups/editing.hpp"

namespace launchor {

namespace {
constexpr int kMsgNoSelection = 2;
constexpr int kMsgEmptyTree = 4;

}  // namespace

CurrentNodeChoice ChooseCurrentNode(GroupTree& tree, bool toGroup, bool fallback) {
  if (tree.Empty()) {
    if (fallback) return {nullptr, true, 0};
    return {nullptr, false, kMsgEmptyTree};
  }
  TreeNode* node = tree.Selected();
  if (node == nullptr && fallback) node = tree.First();
  if (node != nullptr && toGroup && node->Level() > 0) node = node->Parent();
  if (node == nullptr) return {nullptr, false, kMsgNoSelection};
  if (tree.Selected() == nullptr) tree.SetSelected(node);
  return {node, false, 0};
}

bool EntryCommandsEnabled(const GroupTree& tree) {
  return !tree.Empty() && tree.Selected() != nullptr && tree.Selected()->Level() > 0;
}

bool PasteEnabled(const GroupTree& tree, const std::string& clipboard) {
  return !tree.Empty() && !clipboard.empty();
}

void SetGroupsExpanded(GroupTree& tree, bool expanded) {
  for (TreeNode* group = tree.First(); group != nullptr; group = group->NextSibling()) {
    tree.SetExpanded(group, expanded);
  }
}

void RemoveGroup(GroupTree& tree, TreeNode* group) {
  TreeUpdate update(tree);
  tree.DeleteChildren(group);
  tree.Delete(group);
}

void AddEntryExpanded(GroupTree& tree, TreeNode* group, const std::string& text) {
  TreeUpdate update(tree);
  tree.AddChild(group, text);
  tree.Expand(group);
}

}  // namespace launchor
