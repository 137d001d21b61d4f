/*
 * Translates between a group tree and its text form, one node a line with the level as
 * indentation. ForEachTreeLine checks the levels and hands out level and text, LoadTreeText builds
 * nodes from them, and TreeText writes them back by walking the tree. The file functions add
 * reading and writing around these, and SaveTreeByRule decides whether a changed tree is written
 * at all.
 */
#include "groups/tree_file.hpp"

#include "platform/exceptions.hpp"
#include "platform/format.hpp"
#include "platform/text.hpp"
#include "platform/write_rule.hpp"

namespace launchor {

namespace {

std::string LineOf(const TreeNode& node, std::size_t level) {
  // One TAB a level; on reading, a TAB and a blank each count as one level.
  std::string line(level, '\t');
  line += node.Text();
  line += "\r\n";
  return line;
}

}  // namespace

void ForEachTreeLine(std::string_view text, const TreeLineVisit& visit) {
  bool first = true;
  std::size_t previousLevel = 0;
  ForEachLine(text, [&](std::string_view line) {
    // Each line's level follows from the one before it: the first line is a group whatever its
    // indentation, and a line may go one level deeper or any number back.
    const std::size_t count = std::min(line.find_first_not_of("\t "), line.size());
    const std::string_view nodeText = line.substr(count);
    // After a line at level 1, an indentation of 2 is accepted and 3 raises. The lines before the
    // bad one have been visited by then.
    if (!first && count > previousLevel + 1) {
      throw ETreeFileError(Format("Invalid level (%d) for item \"%s\"",
                                  {static_cast<std::int64_t>(count), std::string(nodeText)}));
    }
    // A first line indented by three still counts as level 0, so the second may be indented by one
    // at most.
    previousLevel = first ? 0 : count;
    first = false;
    visit(previousLevel, nodeText);
  });
}

void LoadTreeText(GroupTree& tree, std::string_view text) {
  // Also ends when a bad level raises, so the view is told once of the nodes loaded up to there.
  TreeUpdate update(tree);
  tree.Clear();
  // Each node is placed relative to the one before it: no search from the root.
  TreeNode* previous = nullptr;
  std::size_t previousLevel = 0;
  ForEachTreeLine(text, [&](std::size_t level, std::string_view nodeText) {
    if (previous == nullptr) {
      previous = tree.AddChild(nullptr, std::string(nodeText));
    } else if (level == previousLevel + 1) {
      previous = tree.AddChild(previous, std::string(nodeText));
    } else {
      TreeNode* sibling = previous;
      // Climbs to the last node at the new level: from level 3 to level 1 takes two steps, and the
      // new node follows that one. At an equal level the loop does not run.
      for (std::size_t up = previousLevel; up > level; --up) sibling = sibling->Parent();
      previous = tree.AddSibling(sibling, std::string(nodeText));
    }
    previousLevel = level;
  });
}

std::string ReadTreeFile(IFileSystem& files, const std::string& path, TextEncoding* encoding) {
  std::string text;
  if (!ReadTextFile(files, path, text, encoding))
    throw EFOpenError(Format("Cannot open file %s", {path}));
  return text;
}

void LoadTreeFile(GroupTree& tree, IFileSystem& files, const std::string& path) {
  // The file is read before the tree is cleared, so one that cannot be opened leaves the tree as
  // it was.
  LoadTreeText(tree, ReadTreeFile(files, path));
}

std::string TreeText(const GroupTree& tree) {
  std::string text;
  tree.Walk([&](const TreeNode& node, std::size_t level) { text += LineOf(node, level); });
  return text;
}

std::string SaveTreeFile(const GroupTree& tree, IFileSystem& files, const std::string& path,
                         TextEncoding encoding, const SeenVersion* seen) {
  std::string text = TreeText(tree);
  WriteTextFileReplacing(files, path, text, encoding, seen);
  return text;
}

std::optional<std::string> SaveTreeByRule(const GroupTree& tree, IFileSystem& files,
                                          const std::string& treeFileName,
                                          const std::string& executablePath, bool& modified,
                                          TextEncoding encoding, const SeenVersion* seen) {
  if (!modified) return std::nullopt;
  std::optional<std::string> written;
  if (!treeFileName.empty() && MayWrite(files, executablePath)) {
    written = SaveTreeFile(tree, files, treeFileName, encoding, seen);
  }
  // Reached only when no write raised: after a failed save modified stays true, and a later call
  // tries again.
  modified = false;
  return written;
}

}  // namespace launchor
