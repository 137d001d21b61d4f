#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/keys.hpp"

// The program's keyboard shortcuts: a key combination per group, and one that pops the tray group
// menu up. They are kept beside the program in a small text file a person can read and edit, one
// shortcut a line:
//   Ctrl+Alt+W = Work
//   menu = Ctrl+Alt+L
namespace launchor {

// Why a combination cannot be a shortcut.
enum class ShortcutProblem {
  None,
  // Neither Ctrl nor Alt is held, and the key is no function key.
  NeedsCtrlOrAlt,
  // F12 belongs to debuggers.
  F12,
  // Windows and other programs take these for themselves in every window (Alt+Tab, Alt+F4...).
  TheSystems,
};
ShortcutProblem CheckShortcut(const KeyCombination& combination);

// A shortcut's place in its file: the number of the line it was read from.
inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);  // set since, not read

struct GroupShortcut {
  std::string group;
  KeyCombination keys;
  std::size_t line = kNoLine;
  friend bool operator==(const GroupShortcut&, const GroupShortcut&) = default;
};

// A line of the shortcuts file as it was read. Written back as it is, unless it is the line of a
// shortcut that changed (then written anew in its place) or went (then left out).
struct ShortcutsLine {
  std::string text;
  bool ofShortcut = false;
  friend bool operator==(const ShortcutsLine&, const ShortcutsLine&) = default;
};

struct Shortcuts {
  std::optional<KeyCombination> menu;
  std::size_t menuLine = kNoLine;
  std::vector<GroupShortcut> groups;
  // Every line of the file, comments and lines that could not be read included: a person's
  // notes and a line of a later version stay where they were.
  std::vector<ShortcutsLine> lines;
  friend bool operator==(const Shortcuts&, const Shortcuts&) = default;

  // The shortcut of the group the name names (SameGroupName); null for none.
  const GroupShortcut* Of(std::string_view group) const;
  // The group's shortcut of the combination, among the groups' alone (the menu's key is menu);
  // null for none.
  const GroupShortcut* Having(const KeyCombination& keys) const;
  // Sets or, with Key::None, removes the group's shortcut. A shortcut set anew comes last. A
  // group whose name is blanks alone has none.
  void Set(std::string_view group, const KeyCombination& keys);
  // Removes the group's shortcut.
  void Remove(std::string_view group) { Set(group, {}); }
  // The group's shortcut goes to a group of the new name, in its place; a name of blanks alone
  // takes none.
  void Rename(std::string_view group, std::string_view newName);
  // The menu's key and every group's, wherever their lines are.
  bool SameKeys(const Shortcuts& other) const;
};

// The lines of a shortcuts file that were read, and those that could not be (a combination that
// is no shortcut, a line of no known form, a combination or a group taken twice).
struct ShortcutsRead {
  Shortcuts shortcuts;
  std::vector<std::string> unreadable;
};
ShortcutsRead ReadShortcuts(std::string_view text);
// The file's text: its lines as read, each shortcut's own changed where it changed, and the
// shortcuts set since at the end; a file that had no line starts with a note on its form.
std::string ShortcutsText(const Shortcuts& shortcuts);

}  // namespace launchor
