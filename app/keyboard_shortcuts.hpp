#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/group_settings.hpp"
#include "app/shortcut_key_dialog.hpp"
#include "app/shortcut_key_file.hpp"
#include "app/shortcut_key_registration.hpp"
#include "app/shortcut_keys.hpp"
#include "components/messagebox/msg.hpp"
#include "platform/files.hpp"
#include "ui/application.hpp"
#include "ui/dialogs.hpp"
#include "ui/hotkeys.hpp"

namespace launchor {

// The keyboard shortcuts, a combination per group and one for the group menu, as settings of
// their groups as the logon runs are: carried through a rename, gone with a removed group, kept
// while their group is not in the tree. Their file, their registration and their dialog are
// parts of their own; this one keeps them in step.
class KeyboardShortcuts final : public IGroupSetting {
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

  KeyboardShortcuts(Services services, Actions actions);

  const Shortcuts& Keys() const { return m_file.Keys(); }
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
  void Pressed(int id);
  // The shortcuts saved, registered and shown as they are now.
  void Save(const Shortcuts& changed);

  Application& m_application;
  MessageBoxes& m_messages;
  Actions m_actions;
  ShortcutKeyFile m_file;
  ShortcutKeyRegistration m_registration;
  ShortcutKeyDialog m_dialog;
};

}  // namespace launchor
