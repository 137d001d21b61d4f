#include "groups/group_run.hpp"

#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/format.hpp"
#include "platform/text.hpp"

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

std::optional<std::vector<std::string>> GroupEntryLinesInText(std::string_view treeText,
                                                              std::string_view name) {
  std::vector<std::string> lines;
  bool found = false;
  bool inGroup = false;
  ForEachTreeLine(treeText, [&](std::size_t level, std::string_view text) {
    if (level == 0) {
      inGroup = !found && SameGroupName(text, name);
      found = found || inGroup;
    } else if (inGroup) {
      lines.emplace_back(text);
    }
  });
  if (!found) return std::nullopt;
  return lines;
}

std::vector<std::string> GroupNamesInText(std::string_view treeText) {
  std::vector<std::string> names;
  ForEachTreeLine(treeText, [&](std::size_t level, std::string_view text) {
    if (level == 0) names.emplace_back(text);
  });
  return names;
}

std::optional<std::vector<std::string>> GroupEntryLinesInFile(IFileSystem& files,
                                                              const std::string& path,
                                                              std::string_view name) {
  std::optional<std::vector<std::string>> lines;
  if (!UseTextFile(files, path,
                   [&](std::string_view text) { lines = GroupEntryLinesInText(text, name); })) {
    throw EFOpenError(Format("Cannot open file %s", {path}));
  }
  return lines;
}

}  // namespace launchor
