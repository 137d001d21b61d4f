// The keyboard shortcuts as settings of their groups, their file, registration and dialog in step.
#include "app/keyboard_shortcuts.hpp"

#include "app/messages.hpp"

namespace launchor {

KeyboardShortcuts::KeyboardShortcuts(Services services, Actions actions)
    : m_application(services.application),
      m_messages(services.messages),
      m_actions(std::move(actions)),
      m_file({services.application, services.files, services.messages,
              std::move(services.executablePath)}),
      m_registration(services.hotKeys),
      m_dialog({services.application, services.dialogs, services.messages, m_registration}) {}

void KeyboardShortcuts::Start() {
  m_registration.Start(
      [this](int id) { m_application.Dispatch(nullptr, [this, id] { Pressed(id); }); });
  m_file.Read();
  m_registration.Register(m_file.Keys());
}

void KeyboardShortcuts::Follow() {
  if (!m_registration.Started()) return;
  if (m_file.Follow()) {
    m_registration.Register(m_file.Keys());
    m_actions.changed();
  }
}

std::string KeyboardShortcuts::Shown(const std::string& group) const {
  const GroupShortcut* shortcut = m_file.Keys().Of(group);
  if (shortcut == nullptr) return {};
  std::string shown = CombinationText(shortcut->keys);
  const std::string failure = m_registration.Failure(shortcut->keys);
  if (!failure.empty()) shown += " (not working: " + failure + ")";
  return shown;
}

void KeyboardShortcuts::Pressed(int id) {
  // The combination as it was registered, then the file as it is now: a hand edit may have given
  // it to another group, or taken it away.
  const std::optional<KeyCombination> pressed = m_registration.Pressed(id);
  if (!pressed) return;
  Follow();
  if (m_file.Keys().menu == pressed) {
    m_actions.popGroupMenu();
  } else if (const GroupShortcut* shortcut = m_file.Keys().Having(*pressed)) {
    // A group key runs its group as a pick in the tray menu does.
    m_actions.runGroup(std::string(shortcut->group));
  }
}

std::vector<bool> KeyboardShortcuts::Edit(const std::string& name,
                                          const std::vector<std::string>& strays) {
  Follow();
  std::vector<bool> removed(strays.size(), false);
  // Said before the dialog asks for keys it could not keep.
  if (m_file.Unreadable()) {
    Tell(m_messages, kMsgShortcutsNotWritten, {m_file.FileName()});
    return removed;
  }
  ShortcutKeyDialog::Visit visit;
  if (!m_dialog.Ask(m_actions.dialogOwner(), name, strays, m_file.Keys(), visit)) return removed;
  if (visit.answer == ShortcutAnswer::Ok) {
    const std::vector<bool>& checked = visit.setup.removeStrays;
    for (std::size_t i = 0; i < removed.size() && i < checked.size(); ++i) removed[i] = checked[i];
  }
  // What the dialog changed goes into the file as it is now, which may have been edited by hand
  // while the dialog was open.
  Follow();
  Shortcuts changed = m_file.Keys();
  if (m_dialog.Change(visit, name, changed) && changed != m_file.Keys()) Save(changed);
  return removed;
}

void KeyboardShortcuts::Save(const Shortcuts& changed) {
  if (!m_file.Save(changed)) return;
  m_registration.Register(m_file.Keys());
  m_actions.changed();
}

std::vector<std::string> KeyboardShortcuts::Groups() {
  Follow();
  std::vector<std::string> groups;
  for (const GroupShortcut& shortcut : m_file.Keys().groups) groups.push_back(shortcut.group);
  return groups;
}

std::string KeyboardShortcuts::Described(const std::string& group) const {
  const GroupShortcut* shortcut = m_file.Keys().Of(group);
  if (shortcut == nullptr) return {};
  return "Shortcut key " + CombinationText(shortcut->keys) + " of " + group;
}

void KeyboardShortcuts::Move(const std::string& group, const std::string& newName) {
  Follow();
  const Shortcuts& now = m_file.Keys();
  if (now.Of(group) == nullptr || now.Of(newName) != nullptr) return;
  Shortcuts changed = now;
  changed.Rename(group, newName);
  Save(changed);
}

void KeyboardShortcuts::Remove(const std::string& group) {
  Follow();
  if (m_file.Keys().Of(group) == nullptr) return;
  Shortcuts changed = m_file.Keys();
  changed.Remove(group);
  Save(changed);
}

}  // namespace launchor
