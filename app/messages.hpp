#pragma once

#include <string>
#include <vector>

namespace launchor {

// The program's message catalogue, numbered from 1.
const std::vector<std::string>& MessageCatalogue();
inline constexpr int kMsgRemoveGroup = 1;
inline constexpr int kMsgNoSelection = 2;
inline constexpr int kMsgEmptyTree = 4;
inline constexpr int kMsgCouldNotExecute = 5;
inline constexpr int kMsgExported = 6;
inline constexpr int kMsgNoFiles = 7;
inline constexpr int kMsgLinkStored = 8;
inline constexpr int kMsgNotFound = 9;
inline constexpr int kMsgNoUnicodeName = 10;
inline constexpr int kMsgNoLogonName = 11;
inline constexpr int kMsgLogonRunFailed = 12;
inline constexpr int kMsgStartWithWindowsFailed = 13;
inline constexpr int kMsgStartWithWindowsTooLong = 14;
inline constexpr int kMsgReloadFailed = 15;
inline constexpr int kMsgKeptDiskVersion = 16;
inline constexpr int kMsgDiskVersionNotKept = 17;
inline constexpr int kMsgNoSafetyCopy = 18;
inline constexpr int kMsgSubstFailed = 19;
inline constexpr int kMsgListFileUnreadable = 20;
inline constexpr int kMsgShortcutNeedsCtrlOrAlt = 21;
inline constexpr int kMsgShortcutF12 = 22;
inline constexpr int kMsgShortcutTheSystems = 23;
inline constexpr int kMsgShortcutTaken = 24;
inline constexpr int kMsgShortcutHeldElsewhere = 25;
inline constexpr int kMsgShortcutsUnreadable = 26;
inline constexpr int kMsgNoShortcutName = 27;
inline constexpr int kMsgReplaceShortcut = 28;
inline constexpr int kMsgShortcutFailed = 29;
inline constexpr int kMsgNoWindowsToCapture = 30;
inline constexpr int kMsgChangedUnreadable = 31;
inline constexpr int kMsgShortcutsNotWritten = 32;

}  // namespace launchor
