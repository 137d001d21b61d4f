#include "groups/editing.hpp"

#include "groups/group_run.hpp"
#include "platform/text.hpp"

namespace launchor {

CurrentNodeChoice ChooseCurrentNode(GroupTree& tree, bool toGroup, bool fallback) {
  if (tree.Empty()) {
    if (fallback) return {nullptr, true, NoNode::None};
    return {nullptr, false, NoNode::EmptyTree};
  }
  TreeNode* node = tree.Selected();
  if (node == nullptr && fallback) node = tree.First();
  if (node != nullptr && toGroup && node->Level() > 0) node = node->Parent();
  if (node == nullptr) return {nullptr, false, NoNode::NothingSelected};
  if (tree.Selected() == nullptr) tree.SetSelected(node);
  return {node, false, NoNode::None};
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

std::string NodeText(std::string_view text) {
  text = text.substr(0, std::min(text.find_first_of(std::string_view("\r\n\0", 3)), text.size()));
  text.remove_prefix(std::min(text.find_first_not_of("\t "), text.size()));
  return std::string(text);
}

TreeNode* AddGroup(GroupTree& tree, TreeNode* current, const std::string& text) {
  TreeUpdate update(tree);
  TreeNode* group =
      current != nullptr ? tree.InsertBefore(current, text) : tree.AddChild(nullptr, text);
  tree.SetSelected(group);
  return group;
}

void AddEntries(GroupTree& tree, TreeNode* group, const std::vector<std::string>& texts) {
  TreeUpdate update(tree);
  for (const std::string& text : texts) tree.AddChild(group, text);
  tree.Expand(group);
}

void AddEntrySelectingGroup(GroupTree& tree, TreeNode* group, const std::string& text) {
  TreeUpdate update(tree);
  tree.AddChild(group, text);
  tree.SetSelected(group);
}

void ChangeText(GroupTree& tree, TreeNode* node, const std::string& text) {
  TreeUpdate update(tree);
  tree.SetText(node, text);
}

void DropNode(GroupTree& tree, TreeNode* dragged, TreeNode* target) {
  TreeUpdate update(tree);
  if (dragged->Level() == 0) {
    // A group stays a group: it goes before the group the target lies in, however deep a
    // hand-edited file put the target.
    while (target->Parent() != nullptr) target = target->Parent();
    tree.Move(dragged, target, MoveMode::Before);
  } else if (dragged->Parent() == target->Parent()) {
    tree.Move(dragged, target, MoveMode::Before);
  } else {
    if (target->Level() > 0) target = target->Parent();
    tree.Move(dragged, target, MoveMode::LastChild);
  }
  // An entry placed before another entry leaves a target with nothing to expand.
  if (target->HasChildren()) tree.Expand(target);
}

std::string ExportFilePath(std::string_view executablePath) {
  return ChangeFileExt(executablePath, ".txt");
}

std::vector<std::string> ExportLines(const GroupTree& tree, std::string_view name, bool link,
                                     std::string_view executablePath) {
  const TreeNode* group = tree.FindGroup(name);
  if (group == nullptr) return {};
  if (link) {
    std::string line = "\"";
    line += executablePath;
    line += "\" -E \"";
    line += group->Text();
    line += '"';
    return {line};
  }
  return GroupEntryLines(tree, name);
}

}  // namespace launchor
