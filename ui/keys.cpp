#include "ui/keys.hpp"

#include <array>

#include "platform/text.hpp"

namespace launchor {

namespace {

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
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (SameText(kNames[i], name)) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace launchor
