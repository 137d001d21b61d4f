#pragma once

#include <string>
#include <string_view>

namespace launchor {

// The name of a group's desktop shortcut, without its ".lnk": the group's name made one that a
// file can hold. Each character no file name takes (\ / : * ? " < > | and the control
// characters) becomes "_"; dots and blanks at the end, which Windows would drop, are dropped; a
// device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 and COM or LPT with a superscript
// ¹, ² or ³; whatever follows its first dot)
// gets a "_" after it; and a name left with nothing is "_".
std::string ShortcutFileName(std::string_view group);

}  // namespace launchor
