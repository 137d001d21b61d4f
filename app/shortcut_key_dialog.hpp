#pragma once

#include <string>
#include <vector>

#include "app/shortcut_key_registration.hpp"
#include "app/shortcut_keys.hpp"
#include "components/messagebox/msg.hpp"
#include "ui/application.hpp"
#include "ui/dialogs.hpp"

namespace launchor {

// The shortcut key dialog of a group: its key and the group menu's, and the settings kept for
// groups not in the tree; and the judgement of the combinations it gives.
class ShortcutKeyDialog {
 public:
  struct Services {
    Application& application;
    IDialogSystem& dialogs;
    MessageBoxes& messages;
    ShortcutKeyRegistration& registration;
  };
  // How the dialog was left, beside the keys it showed.
  struct Visit {
    ShortcutAnswer answer = ShortcutAnswer::Cancel;
    ShortcutDialogSetup setup;
    KeyCombination keysBefore;
    KeyCombination menuBefore;
  };

  explicit ShortcutKeyDialog(Services services);

  // The dialog over the shortcuts as they are, owned by owner: false when it was cancelled or
  // the program was told to end meanwhile.
  bool Ask(NativeHandle owner, const std::string& name, const std::vector<std::string>& strays,
           const Shortcuts& now, Visit& visit);
  // What the visit changed, put into changed, the shortcuts as they are now (which may have
  // been edited by hand while the dialog was open): false, after a box that says why, when a new
  // combination may not be set.
  bool Change(const Visit& visit, const std::string& name, Shortcuts& changed);

 private:
  // A new combination for a group or (group empty) for the menu, with the shortcuts as they
  // would be after it: true when it may be set, after a box that says why not.
  bool Accept(const Shortcuts& after, const KeyCombination& keys, const std::string& group);

  Application& m_application;
  IDialogSystem& m_dialogs;
  MessageBoxes& m_messages;
  ShortcutKeyRegistration& m_registration;
};

}  // namespace launchor
