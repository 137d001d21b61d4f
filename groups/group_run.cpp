#include "groups/group_run.hpp"

namespace launchor {

std::vector<std::string> GroupEntryLines(const GroupTree& tree, std::string_view name) {
  std::vector<std::string> lines;
  const TreeNode* group = tree.FindGroup(name);
  if (group == nullptr) return lines;
  for (const TreeNode* node = GroupTree::Next(group); node != nullptr && node->Parent() != nullptr;
       node = GroupTree::Next(node)) {
    lines.push_back(node->Text());
  }
  return lines;
}

}  // namespace launchor
