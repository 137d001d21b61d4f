/*
 * Turns key combinations into text and back through two tables, one of key names and one of the
 * held keys. Writing walks the held keys in table order and ends with the key; parsing cuts the
 * text at each "+" and looks the parts up in the same tables, so written text of a named key reads
 * back as the same combination.
 */
#include "ui/keys.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text.hpp"

namespace launchor {

namespace {

// Apps has to stay the last enumerator, or the keys after it would lie outside the table.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Apps) + 1;

// Every key's name, in the order of the enumeration.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",    "",       "A",        "B",    "C",     "D",   "E",         "F",      "G",      "H",
    "I",   "J",      "K",        "L",    "M",     "N",   "O",         "P",      "Q",      "R",
    "S",   "T",      "U",        "V",    "W",     "X",   "Y",         "Z",      "0",      "1",
    "2",   "3",      "4",        "5",    "6",     "7",   "8",         "9",      "F1",     "F2",
    "F3",  "F4",     "F5",       "F6",   "F7",    "F8",  "F9",        "F10",    "F11",    "F12",
    "F13", "F14",    "F15",      "F16",  "F17",   "F18", "F19",       "F20",    "F21",    "F22",
    "F23", "F24",    "Enter",    "Esc",  "Space", "Tab", "Backspace", "Insert", "Delete", "Home",
    "End", "PageUp", "PageDown", "Left", "Right", "Up",  "Down",      "Apps",
};

}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<Key> KeyNamed(std::string_view name) {
  // None and Other have empty names, so an empty name would otherwise match None.
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (SameText(kNames[i], name)) return static_cast<Key>(i);
  }
  return std::nullopt;
}

namespace {

constexpr std::pair<ShiftState, std::string_view> kHeld[] = {
    {kSsCtrl, "Ctrl"}, {kSsAlt, "Alt"}, {kSsShift, "Shift"}};

}  // namespace

std::string CombinationText(const KeyCombination& combination) {
  std::string text;
  for (const auto& [held, name] : kHeld) {
    if ((combination.shift & held) != 0) {
      text += name;
      text += '+';
    }
  }
  text += KeyName(combination.key);
  return text;
}

// "ctrl + F5" gives the part "ctrl", which sets kSsCtrl, then "F5" with no plus left, which ends
// the loop as the key. "Ctrl+" fails on its empty last part.
std::optional<KeyCombination> ParseCombination(std::string_view text) {
  KeyCombination combination;
  while (true) {
    const std::size_t plus = text.find('+');
    // "Ctrl++" would name the plus key, which no combination here has.
    const std::string part = Trim(text.substr(0, plus));
    if (plus == std::string_view::npos) {
      const std::optional<Key> key = KeyNamed(part);
      if (!key) return std::nullopt;
      combination.key = *key;
      return combination;
    }
    const auto held = std::ranges::find_if(
        kHeld, [&](const auto& entry) { return SameText(entry.second, part); });
    // A held key named twice is refused, as in "Ctrl+Ctrl+A".
    if (held == std::end(kHeld) || (combination.shift & held->first) != 0) return std::nullopt;
    combination.shift |= held->first;
    text.remove_prefix(plus + 1);
  }
}

}  // namespace launchor
