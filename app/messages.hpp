#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "components/messagebox/msg.hpp"

namespace launchor {

// The numbers of the program's messages, in the catalogue's order from 1. A box shows its number,
// so a message keeps its number for good: a new one goes at the end.
enum MessageNo : int {
  kMsgRemoveGroup = 1,
  kMsgNoSelection,
  kMsgEntryNotCreated,
  kMsgEmptyTree,
  kMsgCouldNotExecute,
  kMsgExported,
  kMsgNoFiles,
  kMsgLinkStored,
  kMsgNotFound,
  kMsgNoUnicodeName,
  kMsgNoLogonName,
  kMsgLogonRunFailed,
  kMsgStartWithWindowsFailed,
  kMsgStartWithWindowsTooLong,
  kMsgReloadFailed,
  kMsgKeptDiskVersion,
  kMsgDiskVersionNotKept,
  kMsgNoSafetyCopy,
  kMsgSubstFailed,
  // A list file, the tree file for a script, or the keys file.
  kMsgFileUnreadable,
  kMsgShortcutNeedsCtrlOrAlt,
  kMsgShortcutF12,
  kMsgShortcutTheSystems,
  kMsgShortcutTaken,
  kMsgShortcutHeldElsewhere,
  kMsgShortcutsUnreadable,
  kMsgNoShortcutName,
  kMsgReplaceShortcut,
  kMsgShortcutFailed,
  kMsgNoWindowsToCapture,
  kMsgChangedUnreadable,
  kMsgShortcutsNotWritten,
  kMsgNotClosed,
  kMsgUnknownSwitch,
  kMsgNameMissing,
  kMsgRunsAsAdministrator,
  kMsgLeftOpen,
  kMsgNotText,
  kMsgNotTextNotKept,
  // The tree file could not be opened: the stop box of a failed load, or what a reload says.
  kMsgCannotOpenFile,
};

// The program's message catalogue, numbered from 1, as the message box component takes it.
const std::vector<std::string>& MessageCatalogue();
// The text of one message, its %s not yet filled.
const std::string& MessageText(MessageNo messageNo);

// A box with the catalogue's message and the warning icon.
void Tell(MessageBoxes& messages, MessageNo messageNo, std::initializer_list<FormatArg> args);

}  // namespace launchor
