#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "launch/target_paths.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"

// The picture an entry shows in the tree and the tray menu, and whether what it starts is there.
namespace launchor {

// The key an entry's picture is looked up by: its target as a person reads it (without its
// modifiers, parameters and enclosing quotes), or the drive substitution's own key. Entries of
// one target share a key, and so one look-up.
std::string EntryImageKey(std::string_view line);
// The same of the target as it starts: its variables expanded and a relative path made whole.
std::string EntryImageKey(std::string_view line, const TargetPaths& paths);
// An entry's target read from its line, as its picture key is: as written, or as it starts when
// the run's paths are given.
std::string EntryTarget(std::string_view line, const TargetPaths* paths);

// "https://...", "ftp://...", "www.example.com": what the shell hands to the browser.
bool IsWebAddress(std::string_view target);

// The keys of what is not an entry's target: a group's folder, closed and open; a drive
// substitution. No target begins with their first character.
inline constexpr char kGroupImageKey[] = "\x01group";
inline constexpr char kOpenGroupImageKey[] = "\x01open group";
inline constexpr char kSubstitutionImageKey[] = "\x01drive";

// The key of a tree node's picture: a group's folder, open while it shows its entries; an
// entry's (or a deeper node's) target as it starts.
std::string NodeImageKey(std::size_t level, std::string_view text, bool expanded,
                         const TargetPaths& paths);

// What is known of a key's picture; asking may start its look-up, and until that is done none.
using KnownImage = std::function<std::optional<ShellImage>(const std::string& key)>;

// The hint over a tree node: "Target not found: " and the target as it starts over an entry whose
// picture says nothing is there; none while that is not known, and none over a group, whose name is
// no target and is never asked about.
std::string EntryHint(std::size_t level, std::string_view text, const KnownImage& known,
                      const TargetPaths& paths);

// The kinds of the drives a run's look-ups met, each drive asked of the system once: a question
// takes the system over half a millisecond under Wine, and a tray menu of a hundred groups of
// one drive would ask it a hundred times before it opens. A drive's kind is kept for the run, as
// each key's picture is.
class KnownDrives {
 public:
  // The kind of the drive of a root ("C:\\"), as IFileSystem::DriveType gives it.
  unsigned Kind(const std::string& root, IFileSystem& files);

 private:
  std::map<std::string, unsigned> m_kinds;  // by the root in upper case
};

// The picture of a key:
//   - a group's folder, closed or open; a drive substitution's drive; no target, a document's;
//   - a web address, the browser's;
//   - a target on a local fixed disk, read from what is there (a program's own icon, a
//     document's type's, a shortcut's target's), or the warning picture when nothing is;
//   - any other target (a network path, a removable or absent drive, a name the shell looks for
//     on the path, a name with variables) by its type alone: it is never waited for.
// Asked away from the window's thread: the shell and the file system are asked, nothing else.
ShellImage LookUpImage(const std::string& key, IShell& shell, IFileSystem& files,
                       KnownDrives& drives);

}  // namespace launchor
