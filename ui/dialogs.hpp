#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/component.hpp"
#include "ui/keys.hpp"

// The system's dialogs the editing commands open: the one-line input box and the file-open
// dialog. Both are modal to their owner window, whose windows stay disabled while they are open.
namespace launchor {

// The options of the file-open dialog a command sets.
enum OpenOption : std::uint32_t {
  ofReadOnly = 1u << 0,
  ofHideReadOnly = 1u << 1,
  ofAllowMultiSelect = 1u << 2,
  ofPathMustExist = 1u << 3,
  ofFileMustExist = 1u << 4,
};
using OpenOptions = std::uint32_t;

struct OpenDialogSetup {
  // Pairs of description and patterns, every part ended by "|": "All files (*.*)|*.*".
  std::string filter;
  std::string fileName;
  std::string initialDir;
  std::string title;
  OpenOptions options = 0;
};

// The shortcut key dialog: a group's combination and the group menu's, each in a field that takes
// a combination as it is pressed (Key::None: none), with why it does not work beside it.
// Below them, the settings kept for groups that are not in the tree (a shortcut key, a logon run),
// each as the user reads it, to be checked for removal.
struct ShortcutDialogSetup {
  std::string group;
  KeyCombination keys;
  std::string keysProblem;
  KeyCombination menuKeys;
  std::string menuProblem;
  std::vector<std::string> strays;
  std::vector<bool> removeStrays;  // as many as strays
};
// OK takes both fields and the checked strays as they are; Remove removes the group's combination
// alone.
enum class ShortcutAnswer { Cancel, Ok, Remove };

// A row of the capture dialog: a window of another program as it stands.
struct CaptureRow {
  std::string program;  // the program's full path, or the folder an Explorer window shows
  std::string title;
  std::string place;  // "x, y  width x height"
  std::string state;  // "Normal", "Minimized" or "Maximized"
};

class IDialogSystem {
 public:
  virtual ~IDialogSystem() = default;
  // The input box: the caption, the prompt above a one-line edit that starts with value (selected)
  // and takes 255 characters at most, "OK" and "Cancel". True with the edited text in value on OK.
  virtual bool InputQuery(NativeHandle owner, const std::string& caption, const std::string& prompt,
                          std::string& value) = 0;
  // The file-open dialog; true with the chosen files' full paths, in the dialog's order, on OK.
  virtual bool OpenFiles(NativeHandle owner, const OpenDialogSetup& setup,
                         std::vector<std::string>& files) = 0;
  // The shortcut key dialog over the owner; on OK the fields as the user left them.
  virtual ShortcutAnswer ShortcutQuery(NativeHandle owner, ShortcutDialogSetup& setup) = 0;
  // The capture dialog: the rows in a list, each with a check box as checked holds it (as many
  // as rows), "OK" the default and "Cancel". True on OK, with the boxes as the user left them.
  virtual bool CaptureQuery(NativeHandle owner, const std::vector<CaptureRow>& rows,
                            std::vector<bool>& checked) = 0;
};

// The most characters the input box's edit takes.
inline constexpr std::size_t kInputQueryMaxLength = 255;

// The full paths in what a multiple-selection file dialog gives: its strings, each ended by a NUL,
// the list ended by an empty one. One string is a file's full path; more are the folder followed
// by the names in it (a name that is itself a full path stays as it is).
std::vector<std::string> SplitSelection(std::string_view buffer);

// A form's file-open dialog, set up anew by each command that opens it.
class OpenDialog : public Component {
 public:
  OpenDialog(Component* owner, IDialogSystem& dialogs) : Component(owner), m_dialogs(dialogs) {}

  std::string Filter;
  std::string FileName;
  std::string InitialDir;
  std::string Title;
  OpenOptions Options = ofHideReadOnly;
  // The chosen files after an Execute that gave true.
  std::vector<std::string> Files;

  bool Execute(NativeHandle owner);

 private:
  IDialogSystem& m_dialogs;
};

}  // namespace launchor
