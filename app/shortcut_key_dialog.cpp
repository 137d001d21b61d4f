// The shortcut key dialog of a group, and the judgement of the combinations it gives.
#include "app/shortcut_key_dialog.hpp"

#include "app/messages.hpp"
#include "groups/group_tree.hpp"

namespace launchor {

namespace {

constexpr char kTheGroupMenu[] = "the group menu";

}  // namespace

ShortcutKeyDialog::ShortcutKeyDialog(Services services)
    : m_application(services.application),
      m_dialogs(services.dialogs),
      m_messages(services.messages),
      m_registration(services.registration) {}

bool ShortcutKeyDialog::Ask(NativeHandle owner, const std::string& name,
                            const std::vector<std::string>& strays, const Shortcuts& now,
                            Visit& visit) {
  ShortcutDialogSetup& setup = visit.setup;
  setup.group = name;
  setup.strays = strays;
  setup.removeStrays = std::vector<bool>(strays.size(), false);
  if (const GroupShortcut* shortcut = now.Of(name)) {
    setup.keys = shortcut->keys;
    setup.keysProblem = m_registration.Failure(shortcut->keys);
  }
  if (now.menu) {
    setup.menuKeys = *now.menu;
    setup.menuProblem = m_registration.Failure(*now.menu);
  }
  visit.keysBefore = setup.keys;
  visit.menuBefore = setup.menuKeys;
  visit.answer = m_dialogs.ShortcutQuery(owner, setup);
  return visit.answer != ShortcutAnswer::Cancel && !m_application.Terminated();
}

bool ShortcutKeyDialog::Change(const Visit& visit, const std::string& name, Shortcuts& changed) {
  const ShortcutDialogSetup& setup = visit.setup;
  if (visit.answer == ShortcutAnswer::Remove) {
    changed.Remove(name);
    return true;
  }
  // Each field as it was left: an unchanged one is kept as it is, working or not.
  const bool menuChanged = setup.menuKeys != visit.menuBefore;
  const bool keysChanged = setup.keys != visit.keysBefore;
  if (menuChanged) {
    changed.menu = setup.menuKeys.key != Key::None ? std::optional(setup.menuKeys) : std::nullopt;
  }
  if (keysChanged) changed.Set(name, setup.keys);
  // A new combination is judged against the shortcuts as this visit leaves them: the group's
  // and the menu's set to one combination together would leave one of them not working, and
  // a key that one of them lets go may go to the other.
  if (keysChanged && setup.keys.key != Key::None && !Accept(changed, setup.keys, name)) {
    return false;
  }
  return !menuChanged || setup.menuKeys.key == Key::None || Accept(changed, setup.menuKeys, {});
}

bool ShortcutKeyDialog::Accept(const Shortcuts& after, const KeyCombination& keys,
                               const std::string& group) {
  const std::string text = CombinationText(keys);
  switch (CheckShortcut(keys)) {
    case ShortcutProblem::None:
      break;
    case ShortcutProblem::NeedsCtrlOrAlt:
      Tell(m_messages, kMsgShortcutNeedsCtrlOrAlt, {text});
      return false;
    case ShortcutProblem::F12:
      Tell(m_messages, kMsgShortcutF12, {text});
      return false;
    case ShortcutProblem::TheSystems:
      Tell(m_messages, kMsgShortcutTheSystems, {text});
      return false;
  }
  const GroupShortcut* other = after.Having(keys);
  if (other != nullptr && (group.empty() || !SameGroupName(other->group, group))) {
    Tell(m_messages, kMsgShortcutTaken, {text, other->group});
    return false;
  }
  if (!group.empty() && after.menu && *after.menu == keys) {
    Tell(m_messages, kMsgShortcutTaken, {text, kTheGroupMenu});
    return false;
  }
  if (!m_registration.Free(keys)) {
    Tell(m_messages, kMsgShortcutHeldElsewhere, {text});
    return false;
  }
  return true;
}

}  // namespace launchor
