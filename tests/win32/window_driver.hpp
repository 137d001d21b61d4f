#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

// Driving the real program's windows from another process: controls found by class and text,
// the real pointer through xdotool, menus clicked once X shows them, a tree view read item by
// item. Texts are UTF-8, read and written through the system's wide functions.
namespace launchor::testing {

using Labels = std::vector<std::string>;

inline constexpr char kFormClass[] = "LaunchorForm";
inline constexpr char kMenuClass[] = "#32768";

#define REQUIRE_XDO() \
  if (!XdoAvailable()) GTEST_SKIP() << "no xdotool agent (LAUNCHOR_XDO) for real input"

// Memory in a window's process, for a control's message that takes a structure and a text: the
// structure at Address(), then room for kText characters at TextAddress().
class RemoteMemory {
 public:
  static constexpr SIZE_T kText = 1024;

  RemoteMemory(HWND window, SIZE_T structure);
  ~RemoteMemory();
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  bool Ready() const { return m_memory != nullptr; }
  char* Address() const { return m_memory; }
  wchar_t* TextAddress() const { return reinterpret_cast<wchar_t*>(m_memory + m_structure); }
  void Write(const void* data, SIZE_T size) const {
    ::WriteProcessMemory(m_process, m_memory, data, size, nullptr);
  }
  void Read(const void* from, void* data, SIZE_T size) const {
    ::ReadProcessMemory(m_process, from, data, size, nullptr);
  }

 private:
  SIZE_T m_structure;
  HANDLE m_process = nullptr;
  char* m_memory = nullptr;
};

std::vector<HWND> Descendants(HWND window);
HWND Child(HWND window, const std::string& windowClass, const std::string& text);
HWND TreeOf(HWND form);
// Whether some label of the window shows the text: the status line, the information panel.
bool ShowsLabel(HWND form, const std::string& text);
POINT CenterOf(HWND window);

bool MoveTo(POINT point);
bool ClickAt(POINT point, const std::string& button = "1", int times = 1);
// Clicks a point of a menu once X shows the menu under the pointer: a click that comes before
// the menu's window is mapped falls through to whatever lies below.
bool ClickInMenu(HWND menu, POINT point, DWORD deadlineMs = 60000);
// The first or the last item of a one-column menu.
bool ClickMenuItem(HWND menu, bool last);

// The place of our icon: the only one in Wine's notification area.
std::optional<POINT> TrayIcon();
// A right click on the tray icon, and the menu it opens (clicked again until the deadline).
HWND OpenTrayMenu(DWORD process, POINT icon, DWORD deadlineMs = 60000);
HWND WaitVisible(DWORD process, const char* windowClass);
bool WaitHidden(DWORD process, const char* windowClass, DWORD deadlineMs = 60000);

// The tree view's items, read from another process: the top-level ones, or a node's children.
std::vector<HTREEITEM> TreeItems(HWND tree, HTREEITEM parent = nullptr);
// The picture an item shows (an index of the program's system image list): the one it keeps, or
// what the program answers for it now; I_IMAGECALLBACK when the item cannot be read.
int ItemImage(HWND tree, HTREEITEM item);
std::string ItemText(HWND tree, HTREEITEM item);
Labels ItemTexts(HWND tree, HTREEITEM parent = nullptr);
Labels RootItems(HWND tree);
// The item's label on the screen; nothing when its row is not wholly shown.
std::optional<RECT> ItemRect(HWND tree, HTREEITEM item);

// A dialog of the program (an input box, a file dialog, a message box) as a user sees it.
struct Dialog {
  HWND window = nullptr;
  std::string caption;
  std::string prompt;         // its first static text
  HWND edit = nullptr;        // its first edit field shown
  std::string text;           // that field's text
  std::vector<HWND> buttons;  // its push buttons shown
  // The push button shown with the identifier (IDOK, IDCANCEL, ...), or null.
  HWND Button(int id) const;
};
Dialog ReadDialog(HWND dialog);
// The combination the shortcut key dialog's field holds now: the key in the low byte, the
// common controls' modifier flags (2 Ctrl, 4 Alt) in the high one.
WORD ShortcutFieldKeys(HWND dialog);
// The program's dialog shown with the caption (any, when none is given), read once its controls
// are made; a null window when none showed by the deadline.
Dialog WaitDialog(DWORD process, const char* caption = nullptr, DWORD deadlineMs = 60000);

// Types the text into the dialog's edit field and clicks the button ("OK" or "Cancel"), as a
// user does; and that, then waits for the dialog to close.
bool TypeAndPress(const Dialog& dialog, const std::string& text, const std::string& button);
bool Answer(const Dialog& dialog, const std::string& text, const std::string& button);

// Whether the window answers a message within 5 s.
bool Answers(HWND window);

// The context menu's items: eight in its first column, the rest in its second.
enum ContextItem {
  kAddGroup,
  kRemoveGroup,
  kRenameGroup,
  kExecuteGroup,
  kExportGroup,
  kCreateLink,
  kExpandAll,
  kCollapseAll,
  kAddFiles,
  kAddEntry,
  kReplaceEntry,
  kCutEntry,
  kCopyEntry,
  kPasteEntry,
  kExecuteEntry,
  kAddParameters,
  kEditEntry,
  kRunAtLogon,
  kStartWithWindows,
  kShortcutKey,
  kCreateShortcut,
  kCaptureWindows,
  kArrangeGroup,
  kCloseGroup,
  kLastContextItem = kCloseGroup,
};

// Clicks an item of the open context menu.
bool ClickContextItem(HWND menu, ContextItem item);
// Whether an item of the second column of the open context menu shows a check mark, as the
// screen shows it (a menu of another process cannot be asked); nothing when the menu was not
// drawn by the deadline.
std::optional<bool> ContextItemChecked(HWND menu, ContextItem item);

// The widths in pixels of the lines of text an open menu shows, from its top, as the screen shows
// them (a menu of another process cannot be asked for its items): once at least as many show, or
// what showed by the deadline. No item may be marked: a marked item's text is light.
std::vector<int> MenuTextWidths(HWND menu, std::size_t atLeast);
// The width in pixels a text takes drawn as it is in the menus' font, as MenuTextWidths measures.
int MenuTextWidth(const std::string& text);

class Launchor;

// The program's window as a user works in it.
class Window {
 public:
  explicit Window(const Launchor& launchor);
  DWORD Process() const { return m_process; }
  HWND Form() const { return m_form; }
  HWND Tree() const { return m_tree; }

  // A right click on the tree's empty space below its items: the context menu it opens, or null.
  HWND OpenMenu();
  // That, and a click on the item.
  bool Choose(ContextItem item);
  // The item at a path of texts from the top ({"Work", "a.exe"}), or null.
  HTREEITEM Item(const Labels& path) const;
  // The middle of the item's label on the screen; nothing when it is not shown.
  std::optional<POINT> Spot(const Labels& path) const;
  // A left click on the item's label, until the tree shows it selected.
  bool Select(const Labels& path);
  HTREEITEM Selected() const;
  bool Expanded(const Labels& path) const;
  // Hides the window if it shows, ends the program as a close request does then, and waits
  // until its tray icon is gone, so that the next program's icon is the only one.
  bool End(const Launchor& launchor) const;

 private:
  DWORD m_process = 0;
  HWND m_form = nullptr;
  HWND m_tree = nullptr;
};

}  // namespace launchor::testing
