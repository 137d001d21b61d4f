#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "groups/group_tree.hpp"
#include "platform/files.hpp"

// The tree file: one line per node in tree order, as many TABs as the node's level, its text and
// CR LF. The reader takes more than the writer makes: three kinds of line end, blanks as
// indentation, any depth that grows one level at a time.
namespace launchor {

// Replaces the tree by the file's content. Raises EFOpenError with the tree unchanged when the
// file cannot be opened, and ETreeFileError at a line indented more than one level deeper than
// the line before, leaving the nodes of the lines before it in place.
void LoadTreeFile(GroupTree& tree, IFileSystem& files, const std::string& path);
// The tree file's text, and where encoding is given the form it was in, which its next save
// keeps; raises EFOpenError when the file cannot be opened.
std::string ReadTreeFile(IFileSystem& files, const std::string& path,
                         TextEncoding* encoding = nullptr);
void LoadTreeText(GroupTree& tree, std::string_view text);

// Each line of a tree file's text with the level its node takes in the tree and the node's text,
// in file order. Raises ETreeFileError at the first line indented more than one level deeper than
// the line before, once every line before it was visited.
using TreeLineVisit = std::function<void(std::size_t level, std::string_view text)>;
void ForEachTreeLine(std::string_view text, const TreeLineVisit& visit);

// Writes the whole tree to a new file beside path and swaps it in, so that the old file stays
// whole whatever fails. Raises EFCreateError when the new file cannot be made or swapped in, and
// EWriteError when writing it fails part-way; no temporary file is left behind. The file is
// written in the encoding given: the one it was read in. Where seen is given, the swap checks the
// file against that version (ReplaceSeen). Gives the text written.
std::string SaveTreeFile(const GroupTree& tree, IFileSystem& files, const std::string& path,
                         TextEncoding encoding = TextEncoding::CodePage,
                         const SeenVersion* seen = nullptr);
std::string TreeText(const GroupTree& tree);

// The save rule: nothing unless modified; nothing written when the program may not write
// (MayWrite: from a CD-ROM); modified cleared afterwards, and kept when the save raises. Gives the
// text written, none when nothing was.
std::optional<std::string> SaveTreeByRule(const GroupTree& tree, IFileSystem& files,
                                          const std::string& treeFileName,
                                          const std::string& executablePath, bool& modified,
                                          TextEncoding encoding = TextEncoding::CodePage,
                                          const SeenVersion* seen = nullptr);

}  // namespace launchor
