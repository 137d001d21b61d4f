#pragma once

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

struct GroupShortcut {
  std::string group;
  KeyCombination keys;
  friend bool operator==(const GroupShortcut&, const GroupShortcut&) = default;
};

struct Shortcuts {
  std::optional<KeyCombination> menu;
  std::vector<GroupShortcut> groups;
  friend bool operator==(const Shortcuts&, const Shortcuts&) = default;

  // The shortcut of the group the name names (SameGroupName); null for none.
  const GroupShortcut* Of(std::string_view group) const;
  // The group that has the combination, or the menu's key; null for none.
  const GroupShortcut* Having(const KeyCombination& keys) const;
  // Sets or, with Key::None, removes the group's shortcut.
  void Set(std::string_view group, const KeyCombination& keys);
  // Removes the group's shortcut.
  void Remove(std::string_view group) { Set(group, {}); }
};

// The lines of a shortcuts file that were read, and those that could not be (a combination that
// is no shortcut, a line of no known form, a combination or a group taken twice).
struct ShortcutsRead {
  Shortcuts shortcuts;
  std::vector<std::string> unreadable;
};
ShortcutsRead ReadShortcuts(std::string_view text);
std::string ShortcutsText(const Shortcuts& shortcuts);

}  // namespace launchor
