#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/group_tree.hpp"
#include "platform/files.hpp"

namespace launchor {

// The entry lines a run of the named group carries out: every node behind the first group of
// that name, deeper levels included, up to the next group. Empty when no group has the name.
// A run works on these copies, so an edit made while it pauses can never leave it on a
// removed node.
std::vector<std::string> GroupEntryLines(const GroupTree& tree, std::string_view name);

// The same lines read straight from a tree file's text, without building the tree: what a group
// run from the command line needs of a file of any length. Nothing when no group has the name,
// so that a command line naming a group that is gone can say so, while a group without entries
// gives no lines. Raises ETreeFileError, before any line is given, where loading the text would.
std::optional<std::vector<std::string>> GroupEntryLinesInText(std::string_view treeText,
                                                              std::string_view name);
// The same from the tree file, read in place. Raises EFOpenError when it cannot be opened.
std::optional<std::vector<std::string>> GroupEntryLinesInFile(IFileSystem& files,
                                                              const std::string& path,
                                                              std::string_view name);

// The groups' names in tree order, each as the file writes it, read straight from a tree file's
// text as the lines of a group are. Raises ETreeFileError, before any name is given, where loading
// the text would.
std::vector<std::string> GroupNamesInText(std::string_view treeText);

}  // namespace launchor
