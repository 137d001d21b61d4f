#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "components/messagebox/msg.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"

namespace launchor {

// The name of a group's desktop shortcut, without its ".lnk": the group's name made one that a
// file can hold. Each character no file name takes (\ / : * ? " < > | and the control
// characters) becomes "_"; dots and blanks at the end, which Windows would drop, are dropped; a
// device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 and COM or LPT with a superscript
// ¹, ² or ³; whatever follows its first dot)
// gets a "_" after it; and a name left with nothing is "_".
std::string ShortcutFileName(std::string_view group);

struct DesktopShortcutServices {
  IShell& shell;
  IFileSystem& files;
  MessageBoxes& messages;
  // Whether -e gets the group's name back whole from its command line.
  std::function<bool(std::string_view)> passable;
  const std::string& executablePath;
};

// A shortcut on the desktop that runs the group as -e does, named after it; one already there is
// replaced only when the user says so, and each failure is told in a box.
void CreateDesktopShortcut(const DesktopShortcutServices& services, const std::string& name);

}  // namespace launchor
