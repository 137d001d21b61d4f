// The shortcut keys as the system holds them for the interactive program.
#include "app/shortcut_key_registration.hpp"

#include <algorithm>

namespace launchor {

namespace {

// The group menu's key is registered under this number, each group's under the next ones.
constexpr int kMenuKeyId = 1;
constexpr char kHeldElsewhere[] = "another program holds it";

}  // namespace

void ShortcutKeyRegistration::Start(std::function<void(int id)> pressed) {
  m_started = true;
  m_hotKeys.SetHandler(std::move(pressed));
}

void ShortcutKeyRegistration::Register(const Shortcuts& shortcuts) {
  if (!m_started) return;
  // Numbers are given anew each time: every combination is let go, then taken again.
  for (int id = kMenuKeyId; id <= kMenuKeyId + static_cast<int>(m_groups.size()); ++id) {
    m_hotKeys.Unregister(id);
  }
  m_heldElsewhere.clear();
  const auto take = [this](int id, const KeyCombination& keys) {
    if (!m_hotKeys.Register(id, keys)) m_heldElsewhere.push_back(keys);
  };
  m_menu = shortcuts.menu;
  if (m_menu) take(kMenuKeyId, *m_menu);
  m_groups.clear();
  for (const GroupShortcut& shortcut : shortcuts.groups) {
    m_groups.push_back(shortcut.keys);
    take(kMenuKeyId + static_cast<int>(m_groups.size()), shortcut.keys);
  }
}

std::optional<KeyCombination> ShortcutKeyRegistration::Pressed(int id) const {
  const std::size_t index = static_cast<std::size_t>(id - kMenuKeyId - 1);
  if (id == kMenuKeyId) return m_menu;
  if (id > kMenuKeyId && index < m_groups.size()) return m_groups[index];
  return std::nullopt;
}

std::string ShortcutKeyRegistration::Failure(const KeyCombination& keys) const {
  if (std::ranges::find(m_heldElsewhere, keys) != m_heldElsewhere.end()) return kHeldElsewhere;
  return {};
}

bool ShortcutKeyRegistration::Free(const KeyCombination& keys) {
  if (!m_started) return true;
  const bool ours =
      (m_menu && *m_menu == keys) || std::ranges::find(m_groups, keys) != m_groups.end();
  if (ours && Failure(keys).empty()) return true;
  // Tried at once: a combination another program holds is refused now rather than shown as not
  // working later.
  const int trial = kMenuKeyId + 2 + static_cast<int>(m_groups.size());
  if (!m_hotKeys.Register(trial, keys)) return false;
  m_hotKeys.Unregister(trial);
  return true;
}

}  // namespace launchor
