#pragma once

#include <string>

#include "groups/group_tree.hpp"

// The work of the tree's editing commands on the model; the form's handlers ask and report.
namespace launchor {

// The node a command acts on: a node, the top-level placeholder (an empty tree, a command that
// adds a group), or nothing with the number of the message that says why (2: nothing selected,
// 4: an empty tree).
struct CurrentNodeChoice {
  TreeNode* node = nullptr;
  bool placeholder = false;
  int message = 0;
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
// An entry with the text as the group's last child, the group expanded: one update of the view.
void AddEntryExpanded(GroupTree& tree, TreeNode* group, const std::string& text);

}  // namespace launchor
