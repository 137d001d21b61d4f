#include "groups/tree_file.hpp"

#include "platform/exceptions.hpp"
#include "platform/format.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

std::string LineOf(const TreeNode& node, std::size_t level) {
  std::string line(level, '\t');
  line += node.Text();
  line += "\r\n";
  return line;
}

}  // namespace

void LoadTreeText(GroupTree& tree, std::string_view text) {
  TreeUpdate update(tree);
  tree.Clear();
  TreeNode* previous = nullptr;
  std::size_t previousLevel = 0;
  for (const std::string& line : SplitLines(text)) {
    // Each node is placed relative to the one before it: no search from the root.
    const std::size_t count = std::min(line.find_first_not_of("\t "), line.size());
    std::string nodeText = line.substr(count);
    if (previous == nullptr) {
      previous = tree.AddChild(nullptr, std::move(nodeText));
      previousLevel = 0;
    } else if (count == previousLevel) {
      previous = tree.AddSibling(previous, std::move(nodeText));
    } else if (count == previousLevel + 1) {
      previous = tree.AddChild(previous, std::move(nodeText));
      previousLevel = count;
    } else if (count < previousLevel) {
      TreeNode* ancestor = previous;
      for (std::size_t level = previousLevel; level > count; --level) ancestor = ancestor->Parent();
      previous = tree.AddSibling(ancestor, std::move(nodeText));
      previousLevel = count;
    } else {
      throw ETreeViewError(Format("Invalid level (%d) for item \"%s\"",
                                  {static_cast<std::int64_t>(count), nodeText}));
    }
  }
}

void LoadTreeFile(GroupTree& tree, IFileSystem& files, const std::string& path) {
  std::string content;
  if (!ReadTextFile(files, path, content)) throw EFOpenError(Format("Cannot open file %s", {path}));
  LoadTreeText(tree, content);
}

std::string TreeText(const GroupTree& tree) {
  std::string text;
  tree.Walk([&](const TreeNode& node, std::size_t level) { text += LineOf(node, level); });
  return text;
}

void SaveTreeFile(const GroupTree& tree, IFileSystem& files, const std::string& path) {
  WriteTextFileReplacing(files, path, TreeText(tree));
}

void SaveTreeByRule(const GroupTree& tree, IFileSystem& files, const std::string& treeFileName,
                    const std::string& executablePath, bool& modified) {
  if (!modified) return;
  if (!treeFileName.empty() && files.DriveType(executablePath.substr(0, 3)) != kDriveCdrom) {
    SaveTreeFile(tree, files, treeFileName);
  }
  modified = false;
}

}  // namespace launchor
