#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/group_settings.hpp"
#include "app/shortcut_keys.hpp"
#include "components/messagebox/msg.hpp"
#include "groups/tree_file_watch.hpp"
#include "platform/files.hpp"
#include "ui/application.hpp"
#include "ui/dialogs.hpp"
#include "ui/hotkeys.hpp"

namespace launchor {

// The keyboard shortcuts: a combination per group and one for the group menu, kept in a file
// beside the program and followed as the tree file is, registered by the interactive program,
// and a setting of their groups as the logon runs are: carried through a rename, gone with a
// removed group, kept while their group is not in the tree.
class ShortcutKeyFile final : public IGroupSetting {
 public:
  struct Services {
    Application& application;
    IFileSystem& files;
    IHotKeySystem& hotKeys;
    IDialogSystem& dialogs;
    MessageBoxes& messages;
    std::string executablePath;
  };
  // What a pressed key asks of the program.
  struct Actions {
    // The group menu's key: the tray group menu pops up.
    std::function<void()> popGroupMenu;
    // A group's key: the group runs as a pick in the tray menu runs it.
    std::function<void(const std::string& group)> runGroup;
    // The keys changed: the tray menu shows them as they are now.
    std::function<void()> changed;
    // The window that owns the shortcut key dialog.
    std::function<NativeHandle()> dialogOwner;
  };

  ShortcutKeyFile(Services services, Actions actions);

  const Shortcuts& Keys() const { return m_shortcuts; }
  std::string FileName() const;
  // The group's shortcut as the tray menu shows it: its keys, and why they do not work when they
  // do not; empty for none.
  std::string Shown(const std::string& group) const;

  // The file read, and every shortcut registered: the interactive start alone.
  void Start();
  // The file followed as the tree file is: read again, and its shortcuts taken, when it changed on
  // disk since it was last read or written. Before a shortcut is used or written.
  void Follow();
  // The group's shortcut key and the group menu's, through the shortcut key dialog, which also
  // lists the settings kept for groups not in the tree: gives which of those the user removed
  // (as many as listed; all false unless OK).
  std::vector<bool> Edit(const std::string& name, const std::vector<std::string>& strays);

  // The file as it is now: the groups with a key.
  std::vector<std::string> Groups() override;
  std::string Described(const std::string& group) const override;
  void Move(const std::string& group, const std::string& newName) override;
  void Remove(const std::string& group) override;

 private:
  // The shortcuts of the file's text, its unreadable lines told; true when a key changed.
  bool Take(std::string_view text);
  void Register();
  // Why a combination does not work now; empty when it does.
  std::string Failure(const KeyCombination& keys) const;
  void Pressed(int id);
  // A new combination from the dialog for a group or (group empty) for the menu, with the
  // shortcuts as they would be after it: true when it may be set, after a box that says why not.
  bool Accept(const Shortcuts& after, const KeyCombination& keys, const std::string& group);
  // The combination is registered by this program now.
  bool HeldHere(const KeyCombination& keys) const;
  // The shortcuts written to their file, then taken: false, after a box that says why, when the
  // file could not be read or written, and nothing changed; false and no word where the program
  // may not write (MayWrite), whose commands are off.
  bool Save(const Shortcuts& changed);

  Application& m_application;
  IFileSystem& m_files;
  IHotKeySystem& m_hotKeys;
  IDialogSystem& m_dialogs;
  MessageBoxes& m_messages;
  std::string m_executablePath;
  Actions m_actions;
  Shortcuts m_shortcuts;
  // Registered only by the interactive program.
  bool m_started = false;
  // The combinations another program held when they were registered.
  std::vector<KeyCombination> m_heldElsewhere;
  std::size_t m_registeredGroups = 0;
  // The version of the file last read or written.
  TreeFileWatch m_watch;
  // The file is there and could not be read: its shortcuts are not known, and it is not written.
  bool m_unreadable = false;
  // The lines of the file that could not be read when it was last read, which a box told.
  std::vector<std::string> m_toldUnreadable;
};

}  // namespace launchor
