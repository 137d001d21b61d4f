// Keyboard shortcuts: a combination per group and one for the group menu, kept beside the program,
// registered by the interactive program, and following their groups as logon runs do.
#include <algorithm>

#include "app/controller.hpp"
#include "app/messages.hpp"
#include "groups/group_tree.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

// The group menu's key is registered under this number, each group's under the next ones.
constexpr int kMenuKeyId = 1;
constexpr char kHeldElsewhere[] = "another program holds it";
constexpr char kTheGroupMenu[] = "the group menu";

}  // namespace

std::string Controller::ShortcutsFileName() const {
  return ChangeFileExt(m_executablePath, ".keys");
}

void Controller::StartShortcuts(bool wholeTree) {
  m_shortcutsStarted = true;
  m_hotKeys.SetHandler(
      [this](int id) { m_application.Dispatch(nullptr, [this, id] { ShortcutPressed(id); }); });
  const std::string path = ShortcutsFileName();
  std::string text;
  TextEncoding encoding = TextEncoding::CodePage;
  if (ReadTextFile(m_files, path, text, &encoding)) {
    m_keysWatch.Saw(m_files, path, text, encoding);
    TakeShortcuts(text);
  } else if (m_files.FileExists(path)) {
    // Its shortcuts are not known: none is taken, and the file is not written, until it can be
    // read.
    m_keysUnreadable = true;
    Tell(kMsgListFileUnreadable, {path});
  } else {
    m_keysWatch.Saw(m_files, path, {}, encoding);
  }
  if (wholeTree) RemoveStrayShortcuts();
  RegisterShortcuts();
}

void Controller::FollowShortcutsFile() {
  if (!m_shortcutsStarted) return;
  const std::string path = ShortcutsFileName();
  std::string text;
  TextEncoding encoding = m_keysWatch.Encoding();
  const TreeFileWatch::Disk disk = m_keysWatch.Look(m_files, path, text, &encoding);
  if (disk == TreeFileWatch::Disk::Same) return;
  if (disk == TreeFileWatch::Disk::Unreadable) {
    // What was read last stays taken; nothing is written over a file that was not read.
    m_keysUnreadable = true;
    return;
  }
  // A file taken away takes its shortcuts with it, as a program that never had one has none.
  if (disk == TreeFileWatch::Disk::Gone) text.clear();
  m_keysUnreadable = false;
  m_keysWatch.Saw(m_files, path, text, encoding);
  const bool changed = TakeShortcuts(text);
  if (changed) {
    RegisterShortcuts();
    m_view.ShortcutsChanged();
  }
}

bool Controller::TakeShortcuts(std::string_view text) {
  ShortcutsRead read = ReadShortcuts(text);
  // Each line that could not be read is told once, not again with every version of the file.
  std::string lines;
  for (const std::string& line : read.unreadable) {
    if (std::ranges::find(m_toldUnreadable, line) != m_toldUnreadable.end()) continue;
    if (!lines.empty()) lines += ", ";
    lines += line;
  }
  m_toldUnreadable = std::move(read.unreadable);
  const bool changed = !read.shortcuts.SameKeys(m_shortcuts);
  m_shortcuts = std::move(read.shortcuts);
  if (!lines.empty()) Tell(kMsgShortcutsUnreadable, {ShortcutsFileName(), lines});
  return changed;
}

void Controller::RegisterShortcuts() {
  if (!m_shortcutsStarted) return;
  // Numbers are given anew each time: every combination is let go, then taken again.
  for (int id = kMenuKeyId; id <= kMenuKeyId + static_cast<int>(m_registeredGroups); ++id) {
    m_hotKeys.Unregister(id);
  }
  m_heldElsewhere.clear();
  const auto take = [this](int id, const KeyCombination& keys) {
    if (!m_hotKeys.Register(id, keys)) m_heldElsewhere.push_back(keys);
  };
  if (m_shortcuts.menu) take(kMenuKeyId, *m_shortcuts.menu);
  for (std::size_t i = 0; i < m_shortcuts.groups.size(); ++i) {
    take(kMenuKeyId + 1 + static_cast<int>(i), m_shortcuts.groups[i].keys);
  }
  m_registeredGroups = m_shortcuts.groups.size();
}

std::string Controller::ShortcutFailure(const KeyCombination& keys) const {
  for (const KeyCombination& held : m_heldElsewhere) {
    if (held == keys) return kHeldElsewhere;
  }
  return {};
}

std::string Controller::ShortcutShown(const std::string& group) const {
  const GroupShortcut* shortcut = m_shortcuts.Of(group);
  if (shortcut == nullptr) return {};
  std::string shown = CombinationText(shortcut->keys);
  const std::string failure = ShortcutFailure(shortcut->keys);
  if (!failure.empty()) shown += " (not working: " + failure + ")";
  return shown;
}

void Controller::ShortcutPressed(int id) {
  // The combination as it was registered, then the file as it is now: a hand edit may have given
  // it to another group, or taken it away.
  std::optional<KeyCombination> pressed;
  const std::size_t index = static_cast<std::size_t>(id - kMenuKeyId - 1);
  if (id == kMenuKeyId) {
    pressed = m_shortcuts.menu;
  } else if (id > kMenuKeyId && index < m_shortcuts.groups.size()) {
    pressed = m_shortcuts.groups[index].keys;
  }
  if (!pressed) return;
  FollowShortcutsFile();
  if (m_shortcuts.menu == pressed) {
    m_view.PopGroupMenu();
  } else if (const GroupShortcut* shortcut = m_shortcuts.Having(*pressed)) {
    // A group key runs its group as a pick in the tray menu does.
    RunTrayGroup(std::string(shortcut->group));
  }
}

void Controller::EditShortcutKeys() {
  const CommandUnderWay underWay(*this);
  if (underWay.Refused()) return;
  TreeNode* group = CurrentNode(true, false);
  if (group == nullptr) return;
  FollowShortcutsFile();
  // Said before the dialog asks for keys it could not keep.
  if (m_keysUnreadable) {
    Tell(kMsgShortcutsNotWritten, {ShortcutsFileName()});
    return;
  }
  const std::string name = group->Text();
  ShortcutDialogSetup setup;
  setup.group = name;
  if (const GroupShortcut* shortcut = m_shortcuts.Of(name)) {
    setup.keys = shortcut->keys;
    setup.keysProblem = ShortcutFailure(shortcut->keys);
  }
  if (m_shortcuts.menu) {
    setup.menuKeys = *m_shortcuts.menu;
    setup.menuProblem = ShortcutFailure(*m_shortcuts.menu);
  }
  const KeyCombination keysBefore = setup.keys;
  const KeyCombination menuBefore = setup.menuKeys;
  const ShortcutAnswer answer = m_dialogs.ShortcutQuery(m_view.DialogOwner(), setup);
  if (answer == ShortcutAnswer::Cancel || m_application.Terminated()) return;
  // What the dialog changed goes into the file as it is now, which may have been edited by hand
  // while the dialog was open.
  FollowShortcutsFile();
  Shortcuts changed = m_shortcuts;
  if (answer == ShortcutAnswer::Remove) {
    changed.Remove(name);
  } else {
    // Each field as it was left: an unchanged one is kept as it is, working or not.
    const bool menuChanged = setup.menuKeys != menuBefore;
    const bool keysChanged = setup.keys != keysBefore;
    if (menuChanged) {
      changed.menu = setup.menuKeys.key != Key::None ? std::optional(setup.menuKeys) : std::nullopt;
    }
    if (keysChanged) changed.Set(name, setup.keys);
    // A new combination is judged against the shortcuts as this visit leaves them: the group's
    // and the menu's set to one combination together would leave one of them not working, and
    // a key that one of them lets go may go to the other.
    if (keysChanged && setup.keys.key != Key::None && !AcceptShortcut(changed, setup.keys, name)) {
      return;
    }
    if (menuChanged && setup.menuKeys.key != Key::None &&
        !AcceptShortcut(changed, setup.menuKeys, {})) {
      return;
    }
  }
  if (changed != m_shortcuts) SaveShortcuts(changed);
}

bool Controller::AcceptShortcut(const Shortcuts& after, const KeyCombination& keys,
                                const std::string& group) {
  const std::string text = CombinationText(keys);
  switch (CheckShortcut(keys)) {
    case ShortcutProblem::None:
      break;
    case ShortcutProblem::NeedsCtrlOrAlt:
      Tell(kMsgShortcutNeedsCtrlOrAlt, {text});
      return false;
    case ShortcutProblem::F12:
      Tell(kMsgShortcutF12, {text});
      return false;
    case ShortcutProblem::TheSystems:
      Tell(kMsgShortcutTheSystems, {text});
      return false;
  }
  const GroupShortcut* other = after.Having(keys);
  if (other != nullptr && (group.empty() || !SameGroupName(other->group, group))) {
    Tell(kMsgShortcutTaken, {text, other->group});
    return false;
  }
  if (!group.empty() && after.menu && *after.menu == keys) {
    Tell(kMsgShortcutTaken, {text, kTheGroupMenu});
    return false;
  }
  if (!m_shortcutsStarted || HeldHere(keys)) return true;
  // Tried at once, under a number of its own: a combination another program holds is refused now
  // rather than shown as not working later. One this program holds is let go and taken again
  // when the shortcuts are saved.
  const int trial = kMenuKeyId + 2 + static_cast<int>(m_shortcuts.groups.size());
  if (!m_hotKeys.Register(trial, keys)) {
    Tell(kMsgShortcutHeldElsewhere, {text});
    return false;
  }
  m_hotKeys.Unregister(trial);
  return true;
}

bool Controller::HeldHere(const KeyCombination& keys) const {
  const bool ours =
      (m_shortcuts.menu && *m_shortcuts.menu == keys) || m_shortcuts.Having(keys) != nullptr;
  return ours && ShortcutFailure(keys).empty();
}

bool Controller::SaveShortcuts(const Shortcuts& changed) {
  const std::string path = ShortcutsFileName();
  if (m_keysUnreadable) {
    Tell(kMsgShortcutsNotWritten, {path});
    return false;
  }
  const std::string text = ShortcutsText(changed);
  try {
    WriteTextFileReplacing(m_files, path, text, m_keysWatch.Encoding());
  } catch (const std::exception&) {
    Report();
    return false;
  }
  m_keysWatch.Saw(m_files, path, text, m_keysWatch.Encoding());
  // Read back as the next start reads it: each shortcut then knows its line.
  m_shortcuts = ReadShortcuts(text).shortcuts;
  RegisterShortcuts();
  m_view.ShortcutsChanged();
  return true;
}

void Controller::CarryShortcut(const std::string& oldName, const std::string& newName) {
  FollowShortcutsFile();
  if (m_shortcuts.Of(oldName) == nullptr || m_tree.FindGroup(oldName) != nullptr) return;
  // A renamed group takes its shortcut along, unless a group of the new name has one.
  Shortcuts changed = m_shortcuts;
  if (changed.Of(newName) == nullptr) {
    changed.Rename(oldName, newName);
  } else {
    changed.Remove(oldName);
  }
  SaveShortcuts(changed);
}

void Controller::DropShortcut(const std::string& name) {
  FollowShortcutsFile();
  // The shortcut stays while another group of that name is left to run.
  if (m_shortcuts.Of(name) == nullptr || m_tree.FindGroup(name) != nullptr) return;
  Shortcuts changed = m_shortcuts;
  changed.Remove(name);
  SaveShortcuts(changed);
}

void Controller::RemoveStrayShortcuts() {
  FollowShortcutsFile();
  Shortcuts kept = m_shortcuts;
  std::erase_if(kept.groups, [this](const GroupShortcut& shortcut) {
    return m_tree.FindGroup(shortcut.group) == nullptr;
  });
  if (kept == m_shortcuts) return;
  // Nothing is written from a CD-ROM: the shortcuts stay as the file has them.
  if (LogonChangesAllowed()) SaveShortcuts(kept);
}

}  // namespace launchor
