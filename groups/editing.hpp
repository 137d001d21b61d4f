#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "groups/group_tree.hpp"

// The work of the tree's editing commands on the model; the controller's commands ask and report.
namespace launchor {

// Why a command finds no node to act on.
enum class NoNode { None, EmptyTree, NothingSelected };

// The node a command acts on: a node, the top-level placeholder (an empty tree, a command that
// adds a group), or nothing and why.
struct CurrentNodeChoice {
  TreeNode* node = nullptr;
  bool placeholder = false;
  NoNode missing = NoNode::None;
};

// The selected node (the first node when none is and fallback is set), turned into its parent
// when toGroup is set and it is deeper than a group. A node given is selected when nothing was.
CurrentNodeChoice ChooseCurrentNode(GroupTree& tree, bool toGroup, bool fallback);

// The six entry commands need a selected node below the groups; Paste entry a filled clipboard.
bool EntryCommandsEnabled(const GroupTree& tree);
bool PasteEnabled(const GroupTree& tree, const std::string& clipboard);

// Expands or collapses every group, that node alone.
void SetGroupsExpanded(GroupTree& tree, bool expanded);
// The group's entries, then the group: one update of the view.
void RemoveGroup(GroupTree& tree, TreeNode* group);

// A text as a node can hold it, so that the tree file loads it back as the same node: without
// leading TABs and blanks (read back as a deeper level) and cut at its first line break (read
// back as two nodes) or NUL (read back as the end of the file).
std::string NodeText(std::string_view text);

// A new group with the text, selected: before the current group, or as the tree's only node when
// the tree was empty (current is null then). One update of the view.
TreeNode* AddGroup(GroupTree& tree, TreeNode* current, const std::string& text);
// Entries with the texts as the group's last children, in their order, the group expanded: one
// update of the view.
void AddEntries(GroupTree& tree, TreeNode* group, const std::vector<std::string>& texts);
// The entry as the group's last child, the group selected and left as it was: one update.
void AddEntrySelectingGroup(GroupTree& tree, TreeNode* group, const std::string& text);
// The node's new text: one update.
void ChangeText(GroupTree& tree, TreeNode* node, const std::string& text);

// A dragged node dropped on a target node, in one update of the view: a group goes before the
// group the target lies in, at any depth; another node goes before the target when both have the
// same parent, else last into the target's parent (or into the target when it is a group). The
// target as it then stands is expanded.
void DropNode(GroupTree& tree, TreeNode* dragged, TreeNode* target);

// The export file: the executable's path with the extension ".txt".
std::string ExportFilePath(std::string_view executablePath);
// The lines of the export file for the first group of that name: its entries and deeper nodes in
// tree order, or the link line that runs it in group mode. Empty when no group has that name, or
// when an export finds no entry.
std::vector<std::string> ExportLines(const GroupTree& tree, std::string_view name, bool link,
                                     std::string_view executablePath);

}  // namespace launchor
