#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace launchor {

// The keys the program tells apart, as the host names them: every other key is Other. A handler
// that takes a key sets it to None, and the key goes no further.
enum class Key : std::uint8_t {
  None,
  Other,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
  // clang-format on
  Enter,
  Escape,
  Space,
  Tab,
  Backspace,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
  // The context-menu key beside the right Ctrl.
  Apps,
};

// Shift, Alt and Ctrl held while a key or a button was pressed.
using ShiftState = unsigned;
inline constexpr ShiftState kSsShift = 1;
inline constexpr ShiftState kSsAlt = 2;
inline constexpr ShiftState kSsCtrl = 4;

// A key with Ctrl, Alt and Shift as they are held with it.
struct KeyCombination {
  Key key = Key::None;
  ShiftState shift = 0;
  friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

// A combination as a person writes it: the held keys in the order Ctrl, Alt, Shift, then the key,
// joined by "+": "Ctrl+Alt+W", "Shift+F5", "F7".
std::string CombinationText(const KeyCombination& combination);
// The combination a text names, whatever its case and the blanks around its parts; none for a
// text that names no key, names it twice, or holds anything else.
std::optional<KeyCombination> ParseCombination(std::string_view text);

// A key's name as a person writes it in a combination: "A", "7", "F5", "Enter", "PageUp"; empty
// for None and Other.
std::string_view KeyName(Key key);
// The key of that name, whatever the case of its letters; none for a name no key has.
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace launchor
