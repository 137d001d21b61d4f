#include "app/shortcut_keys.hpp"

#include <algorithm>

#include "groups/group_tree.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

constexpr std::string_view kMenu = "menu";

constexpr std::string_view kHeader =
    "; Launchor's keyboard shortcuts, one a line: the keys, \"=\", the group's name.\r\n"
    "; \"menu = keys\" pops the tray group menu up.\r\n";

bool IsFunctionKey(Key key) { return key >= Key::F1 && key <= Key::F24; }

}  // namespace

ShortcutProblem CheckShortcut(const KeyCombination& combination) {
  const Key key = combination.key;
  if (key == Key::F12) return ShortcutProblem::F12;
  if ((combination.shift & (kSsCtrl | kSsAlt)) == 0 && !IsFunctionKey(key)) {
    return ShortcutProblem::NeedsCtrlOrAlt;
  }
  const ShiftState held = combination.shift;
  const bool altOnly = (held & ~kSsShift) == kSsAlt;
  const bool ctrlOnly = held == kSsCtrl;
  if ((altOnly && (key == Key::Tab || key == Key::Escape || key == Key::F4 || key == Key::Space)) ||
      (ctrlOnly && key == Key::Escape) || (held == (kSsCtrl | kSsAlt) && key == Key::Delete)) {
    return ShortcutProblem::TheSystems;
  }
  return ShortcutProblem::None;
}

const GroupShortcut* Shortcuts::Of(std::string_view group) const {
  const auto found = std::ranges::find_if(
      groups, [&](const GroupShortcut& shortcut) { return SameGroupName(shortcut.group, group); });
  return found != groups.end() ? &*found : nullptr;
}

const GroupShortcut* Shortcuts::Having(const KeyCombination& keys) const {
  const auto found = std::ranges::find_if(
      groups, [&](const GroupShortcut& shortcut) { return shortcut.keys == keys; });
  return found != groups.end() ? &*found : nullptr;
}

void Shortcuts::Set(std::string_view group, const KeyCombination& keys) {
  // A name is kept as a person writes it in the file: without blanks around it.
  const std::string name = Trim(group);
  std::erase_if(groups,
                [&](const GroupShortcut& shortcut) { return SameGroupName(shortcut.group, name); });
  if (keys.key != Key::None) groups.push_back({name, keys});
}

ShortcutsRead ReadShortcuts(std::string_view text) {
  ShortcutsRead read;
  Shortcuts& shortcuts = read.shortcuts;
  ForEachLine(text, [&](std::string_view line) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return;
    const std::size_t equals = trimmed.find('=');
    if (equals != std::string::npos) {
      const std::string left = Trim(std::string_view(trimmed).substr(0, equals));
      const std::string right = Trim(std::string_view(trimmed).substr(equals + 1));
      const bool menu = SameText(left, kMenu);
      const std::optional<KeyCombination> keys = ParseCombination(menu ? right : left);
      const bool taken = keys && ((shortcuts.menu && *shortcuts.menu == *keys) ||
                                  shortcuts.Having(*keys) != nullptr);
      if (keys && CheckShortcut(*keys) == ShortcutProblem::None && !taken) {
        if (menu && !shortcuts.menu) {
          shortcuts.menu = keys;
          return;
        }
        if (!menu && !right.empty() && shortcuts.Of(right) == nullptr) {
          shortcuts.groups.push_back({right, *keys});
          return;
        }
      }
    }
    read.unreadable.push_back(trimmed);
  });
  return read;
}

std::string ShortcutsText(const Shortcuts& shortcuts) {
  std::string text(kHeader);
  if (shortcuts.menu) {
    text += kMenu;
    text += " = ";
    text += CombinationText(*shortcuts.menu);
    text += "\r\n";
  }
  for (const GroupShortcut& shortcut : shortcuts.groups) {
    text += CombinationText(shortcut.keys);
    text += " = ";
    text += shortcut.group;
    text += "\r\n";
  }
  return text;
}

}  // namespace launchor
