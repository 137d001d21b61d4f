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
  const auto found = std::ranges::find_if(
      groups, [&](const GroupShortcut& shortcut) { return SameGroupName(shortcut.group, group); });
  if (keys.key == Key::None) {
    if (found != groups.end()) groups.erase(found);
  } else if (found != groups.end()) {
    found->keys = keys;
  } else if (!Trim(group).empty()) {
    // A name is kept as a person writes it in the file: without blanks around it. A name of
    // blanks alone has nothing to write there.
    groups.push_back({Trim(group), keys});
  }
}

void Shortcuts::Rename(std::string_view group, std::string_view newName) {
  const auto found = std::ranges::find_if(
      groups, [&](const GroupShortcut& shortcut) { return SameGroupName(shortcut.group, group); });
  if (found == groups.end()) return;
  if (Trim(newName).empty()) {
    groups.erase(found);
  } else {
    found->group = Trim(newName);
  }
}

bool Shortcuts::SameKeys(const Shortcuts& other) const {
  return menu == other.menu &&
         std::ranges::equal(groups, other.groups, [](const auto& a, const auto& b) {
           return a.group == b.group && a.keys == b.keys;
         });
}

namespace {

// What a line of the file says, when it has a shortcut's form and a combination that may be one.
struct ShortcutLine {
  bool menu = false;
  KeyCombination keys;
  std::string group;
};

std::optional<ShortcutLine> ReadLine(std::string_view line) {
  const std::string trimmed = Trim(line);
  const std::size_t equals = trimmed.find('=');
  if (trimmed.empty() || trimmed.front() == ';' || equals == std::string::npos) return {};
  const std::string left = Trim(std::string_view(trimmed).substr(0, equals));
  std::string right = Trim(std::string_view(trimmed).substr(equals + 1));
  const bool menu = SameText(left, kMenu);
  const std::optional<KeyCombination> keys = ParseCombination(menu ? right : left);
  if (!keys || CheckShortcut(*keys) != ShortcutProblem::None || (!menu && right.empty())) {
    return {};
  }
  return ShortcutLine{menu, *keys, menu ? std::string{} : std::move(right)};
}

std::string MenuLine(const KeyCombination& keys) {
  return std::string(kMenu) + " = " + CombinationText(keys);
}

std::string GroupLine(const GroupShortcut& shortcut) {
  return CombinationText(shortcut.keys) + " = " + shortcut.group;
}

}  // namespace

ShortcutsRead ReadShortcuts(std::string_view text) {
  ShortcutsRead read;
  Shortcuts& shortcuts = read.shortcuts;
  ForEachLine(text, [&](std::string_view line) {
    const std::size_t number = shortcuts.lines.size();
    shortcuts.lines.push_back({std::string(line), false});
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return;
    const std::optional<ShortcutLine> said = ReadLine(trimmed);
    const bool taken = said && ((shortcuts.menu && *shortcuts.menu == said->keys) ||
                                shortcuts.Having(said->keys) != nullptr);
    if (said && !taken) {
      if (said->menu && !shortcuts.menu) {
        shortcuts.menu = said->keys;
        shortcuts.menuLine = number;
        shortcuts.lines.back().ofShortcut = true;
        return;
      }
      if (!said->menu && shortcuts.Of(said->group) == nullptr) {
        shortcuts.groups.push_back({said->group, said->keys, number});
        shortcuts.lines.back().ofShortcut = true;
        return;
      }
    }
    read.unreadable.push_back(trimmed);
  });
  return read;
}

namespace {

// The file's text; with quietLeftOut, the lines of shortcuts left out for a combination or a group
// another line took are written as notes.
std::string ShortcutsText(const Shortcuts& shortcuts, bool quietLeftOut) {
  std::string text(shortcuts.lines.empty() ? kHeader : std::string_view{});
  const auto add = [&text](std::string_view line) {
    text += line;
    text += "\r\n";
  };
  for (std::size_t number = 0; number < shortcuts.lines.size(); ++number) {
    const ShortcutsLine& line = shortcuts.lines[number];
    if (!line.ofShortcut) {
      if (quietLeftOut && ReadLine(line.text)) text += "; ";
      add(line.text);
      continue;
    }
    // A shortcut's line is kept as the person wrote it while it says the same.
    const std::optional<ShortcutLine> was = ReadLine(line.text);
    if (number == shortcuts.menuLine && shortcuts.menu) {
      add(was && was->menu && was->keys == *shortcuts.menu ? line.text : MenuLine(*shortcuts.menu));
      continue;
    }
    const auto shortcut = std::ranges::find(shortcuts.groups, number, &GroupShortcut::line);
    if (shortcut == shortcuts.groups.end()) continue;  // gone
    add(was && !was->menu && was->keys == shortcut->keys && was->group == shortcut->group
            ? line.text
            : GroupLine(*shortcut));
  }
  if (shortcuts.menu && shortcuts.menuLine == kNoLine) add(MenuLine(*shortcuts.menu));
  for (const GroupShortcut& shortcut : shortcuts.groups) {
    if (shortcut.line == kNoLine) add(GroupLine(shortcut));
  }
  return text;
}

}  // namespace

std::string ShortcutsText(const Shortcuts& shortcuts) {
  std::string text = ShortcutsText(shortcuts, false);
  // A line left out because another took its combination or its group comes to life once the
  // other goes, and takes a key nobody set now, or pushes aside one set since: then such lines
  // stay as notes, so that the file holds the keys the program holds.
  if (!ReadShortcuts(text).shortcuts.SameKeys(shortcuts)) text = ShortcutsText(shortcuts, true);
  return text;
}

}  // namespace launchor
