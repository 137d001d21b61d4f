// Keyboard shortcuts: a combination per group and one for the group menu, kept beside the program,
// registered by the interactive program, and following their groups as logon runs do.
#include "app/shortcut_key_file.hpp"

#include <algorithm>

#include "app/messages.hpp"
#include "platform/text.hpp"
#include "platform/write_rule.hpp"

namespace launchor {

namespace {

// The group menu's key is registered under this number, each group's under the next ones.
constexpr int kMenuKeyId = 1;
constexpr char kHeldElsewhere[] = "another program holds it";
constexpr char kTheGroupMenu[] = "the group menu";

}  // namespace

ShortcutKeyFile::ShortcutKeyFile(Services services, Actions actions)
    : m_application(services.application),
      m_files(services.files),
      m_hotKeys(services.hotKeys),
      m_dialogs(services.dialogs),
      m_messages(services.messages),
      m_executablePath(std::move(services.executablePath)),
      m_actions(std::move(actions)) {}

std::string ShortcutKeyFile::FileName() const { return ChangeFileExt(m_executablePath, ".keys"); }

void ShortcutKeyFile::Start() {
  m_started = true;
  m_hotKeys.SetHandler(
      [this](int id) { m_application.Dispatch(nullptr, [this, id] { Pressed(id); }); });
  const std::string path = FileName();
  std::string text;
  TextEncoding encoding = TextEncoding::CodePage;
  if (ReadTextFile(m_files, path, text, &encoding)) {
    m_watch.Saw(m_files, path, text, encoding);
    Take(text);
  } else if (m_files.FileExists(path)) {
    // Its shortcuts are not known: none is taken, and the file is not written, until it can be
    // read.
    m_unreadable = true;
    Tell(m_messages, kMsgListFileUnreadable, {path});
  } else {
    m_watch.Saw(m_files, path, {}, encoding);
  }
  Register();
}

void ShortcutKeyFile::Follow() {
  if (!m_started) return;
  const std::string path = FileName();
  std::string text;
  TextEncoding encoding = m_watch.Encoding();
  const TreeFileWatch::Disk disk = m_watch.Look(m_files, path, text, &encoding);
  // A file that another program is writing is taken at a look after it is done.
  if (disk == TreeFileWatch::Disk::Same || disk == TreeFileWatch::Disk::BeingWritten) return;
  if (disk == TreeFileWatch::Disk::Unreadable) {
    // What was read last stays taken; nothing is written over a file that was not read.
    m_unreadable = true;
    return;
  }
  // A file taken away takes its shortcuts with it, as a program that never had one has none.
  if (disk == TreeFileWatch::Disk::Gone) text.clear();
  m_unreadable = false;
  m_watch.Saw(m_files, path, text, encoding);
  const bool changed = Take(text);
  if (changed) {
    Register();
    m_actions.changed();
  }
}

bool ShortcutKeyFile::Take(std::string_view text) {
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
  if (!lines.empty()) Tell(m_messages, kMsgShortcutsUnreadable, {FileName(), lines});
  return changed;
}

void ShortcutKeyFile::Register() {
  if (!m_started) return;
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

std::string ShortcutKeyFile::Failure(const KeyCombination& keys) const {
  for (const KeyCombination& held : m_heldElsewhere) {
    if (held == keys) return kHeldElsewhere;
  }
  return {};
}

std::string ShortcutKeyFile::Shown(const std::string& group) const {
  const GroupShortcut* shortcut = m_shortcuts.Of(group);
  if (shortcut == nullptr) return {};
  std::string shown = CombinationText(shortcut->keys);
  const std::string failure = Failure(shortcut->keys);
  if (!failure.empty()) shown += " (not working: " + failure + ")";
  return shown;
}

void ShortcutKeyFile::Pressed(int id) {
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
  Follow();
  if (m_shortcuts.menu == pressed) {
    m_actions.popGroupMenu();
  } else if (const GroupShortcut* shortcut = m_shortcuts.Having(*pressed)) {
    // A group key runs its group as a pick in the tray menu does.
    m_actions.runGroup(std::string(shortcut->group));
  }
}

std::vector<bool> ShortcutKeyFile::Edit(const std::string& name,
                                        const std::vector<std::string>& strays) {
  Follow();
  std::vector<bool> removed(strays.size(), false);
  // Said before the dialog asks for keys it could not keep.
  if (m_unreadable) {
    Tell(m_messages, kMsgShortcutsNotWritten, {FileName()});
    return removed;
  }
  ShortcutDialogSetup setup;
  setup.group = name;
  setup.strays = strays;
  setup.removeStrays = removed;
  if (const GroupShortcut* shortcut = m_shortcuts.Of(name)) {
    setup.keys = shortcut->keys;
    setup.keysProblem = Failure(shortcut->keys);
  }
  if (m_shortcuts.menu) {
    setup.menuKeys = *m_shortcuts.menu;
    setup.menuProblem = Failure(*m_shortcuts.menu);
  }
  const KeyCombination keysBefore = setup.keys;
  const KeyCombination menuBefore = setup.menuKeys;
  const ShortcutAnswer answer = m_dialogs.ShortcutQuery(m_actions.dialogOwner(), setup);
  if (answer == ShortcutAnswer::Cancel || m_application.Terminated()) return removed;
  if (answer == ShortcutAnswer::Ok) {
    for (std::size_t i = 0; i < removed.size() && i < setup.removeStrays.size(); ++i) {
      removed[i] = setup.removeStrays[i];
    }
  }
  // What the dialog changed goes into the file as it is now, which may have been edited by hand
  // while the dialog was open.
  Follow();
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
    if (keysChanged && setup.keys.key != Key::None && !Accept(changed, setup.keys, name)) {
      return removed;
    }
    if (menuChanged && setup.menuKeys.key != Key::None && !Accept(changed, setup.menuKeys, {})) {
      return removed;
    }
  }
  if (changed != m_shortcuts) Save(changed);
  return removed;
}

bool ShortcutKeyFile::Accept(const Shortcuts& after, const KeyCombination& keys,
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
  if (!m_started || HeldHere(keys)) return true;
  // Tried at once, under a number of its own: a combination another program holds is refused now
  // rather than shown as not working later. One this program holds is let go and taken again
  // when the shortcuts are saved.
  const int trial = kMenuKeyId + 2 + static_cast<int>(m_shortcuts.groups.size());
  if (!m_hotKeys.Register(trial, keys)) {
    Tell(m_messages, kMsgShortcutHeldElsewhere, {text});
    return false;
  }
  m_hotKeys.Unregister(trial);
  return true;
}

bool ShortcutKeyFile::HeldHere(const KeyCombination& keys) const {
  const bool ours =
      (m_shortcuts.menu && *m_shortcuts.menu == keys) || m_shortcuts.Having(keys) != nullptr;
  return ours && Failure(keys).empty();
}

bool ShortcutKeyFile::Save(const Shortcuts& changed) {
  if (!MayWrite(m_files, m_executablePath)) return false;
  const std::string path = FileName();
  if (m_unreadable) {
    Tell(m_messages, kMsgShortcutsNotWritten, {path});
    return false;
  }
  const std::string text = ShortcutsText(changed);
  try {
    WriteTextFileReplacing(m_files, path, text, m_watch.Encoding());
  } catch (const std::exception&) {
    m_application.HandleException(nullptr);
    return false;
  }
  m_watch.Saw(m_files, path, text, m_watch.Encoding());
  // Read back as the next start reads it: each shortcut then knows its line.
  m_shortcuts = ReadShortcuts(text).shortcuts;
  Register();
  m_actions.changed();
  return true;
}

std::vector<std::string> ShortcutKeyFile::Groups() {
  Follow();
  std::vector<std::string> groups;
  for (const GroupShortcut& shortcut : m_shortcuts.groups) groups.push_back(shortcut.group);
  return groups;
}

std::string ShortcutKeyFile::Described(const std::string& group) const {
  const GroupShortcut* shortcut = m_shortcuts.Of(group);
  if (shortcut == nullptr) return {};
  return "Shortcut key " + CombinationText(shortcut->keys) + " of " + group;
}

void ShortcutKeyFile::Move(const std::string& group, const std::string& newName) {
  Follow();
  if (m_shortcuts.Of(group) == nullptr || m_shortcuts.Of(newName) != nullptr) return;
  Shortcuts changed = m_shortcuts;
  changed.Rename(group, newName);
  Save(changed);
}

void ShortcutKeyFile::Remove(const std::string& group) {
  Follow();
  if (m_shortcuts.Of(group) == nullptr) return;
  Shortcuts changed = m_shortcuts;
  changed.Remove(group);
  Save(changed);
}

}  // namespace launchor
