#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shortcut_keys.hpp"
#include "ui/hotkeys.hpp"

namespace launchor {

// The shortcut keys as the system holds them for the interactive program: each combination
// registered under a number of its own, a press told by the combination registered under its
// number, and the combinations another program held when they were registered.
class ShortcutKeyRegistration {
 public:
  explicit ShortcutKeyRegistration(IHotKeySystem& hotKeys) : m_hotKeys(hotKeys) {}

  // The interactive start: presses go to pressed from now on, and Register registers.
  void Start(std::function<void(int id)> pressed);
  bool Started() const { return m_started; }
  // Every combination let go, then the shortcuts' taken again under new numbers.
  void Register(const Shortcuts& shortcuts);
  // The combination registered under a pressed number; none for a number let go meanwhile.
  std::optional<KeyCombination> Pressed(int id) const;
  // Why a combination does not work now; empty when it does.
  std::string Failure(const KeyCombination& keys) const;
  // This program could register the combination now: it registers nothing yet, holds it
  // already (let go and taken again when the shortcuts are saved), or a trial under a number
  // of its own takes it, which is let go at once.
  bool Free(const KeyCombination& keys);

 private:
  IHotKeySystem& m_hotKeys;
  bool m_started = false;
  // The combinations registered, the group menu's and the groups' in their numbers' order.
  std::optional<KeyCombination> m_menu;
  std::vector<KeyCombination> m_groups;
  // The combinations another program held when they were registered.
  std::vector<KeyCombination> m_heldElsewhere;
};

}  // namespace launchor
