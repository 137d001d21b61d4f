/*
 * Drives and reads a program's windows from the outside: handles come from window enumeration,
 * mouse input goes through Xdo, and state is read back by window messages or from screen pixels.
 * Messages that carry pointers to a tree view go through RemoteMemory, since the control can only
 * use addresses in its own process. Nearly everything that depends on timing is a WaitUntil loop
 * that tries again until a deadline, and failure comes back as null, false or an empty optional.
 * Window ties these parts together: its constructor finds the form and the tree, and its methods
 * build on the free functions above it.
 */
#include "win32/window_driver.hpp"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "win32/launchor_run.hpp"
#include "win32/watcher.hpp"
#include "win32/wide_text.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {

namespace {

// The parameter carries the address of the caller's vector; returning TRUE keeps the enumeration
// going to the last child.
BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
  return TRUE;
}

}  // namespace

// Any failure leaves m_memory null, which Ready() reports, so callers must ask it before using an
// address. The block holds the structure first and the text buffer right behind it.
RemoteMemory::RemoteMemory(HWND window, SIZE_T structure) : m_structure(structure) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  m_process =
      ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
  if (m_process != nullptr) {
    // Fresh pages come zeroed, so the text buffer reads as an empty string until the control
    // writes to it.
    m_memory = static_cast<char*>(::VirtualAllocEx(
        m_process, nullptr, structure + kText * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
  }
}

RemoteMemory::~RemoteMemory() {
  // The memory goes before the handle, since freeing it needs the process handle. MEM_RELEASE
  // requires a size of 0 and gives back the whole block.
  if (m_memory != nullptr) ::VirtualFreeEx(m_process, m_memory, 0, MEM_RELEASE);
  if (m_process != nullptr) ::CloseHandle(m_process);
}

// EnumChildWindows also goes down into children of children, so the list is flat and covers every
// depth, hidden windows included.
std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  ::EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Class and text must both match exactly. The first match wins, and it may be a hidden window.
HWND Child(HWND window, const std::string& windowClass, const std::string& text) {
  for (HWND child : Descendants(window)) {
    if (ClassOf(child) == windowClass && WindowText(child) == text) return child;
  }
  return nullptr;
}

HWND TreeOf(HWND form) {
  for (HWND child : Descendants(form)) {
    if (ClassOf(child) == WC_TREEVIEWA) return child;
  }
  return nullptr;
}

bool ShowsLabel(HWND form, const std::string& text) {
  for (HWND child : Descendants(form)) {
    if (ClassOf(child) == "Static" && ::IsWindowVisible(child) && WindowText(child) == text) {
      return true;
    }
  }
  return false;
}

// The result is in screen coordinates, which is what ClickAt and MoveTo take. Edges at 100 and 180
// give 140.
POINT CenterOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool MoveTo(POINT point) {
  return Xdo({"mousemove", std::to_string(point.x), std::to_string(point.y)}).has_value();
}

bool ClickAt(POINT point, const std::string& button, int times) {
  // Move and click go in one xdotool command, so no other call of the driver can shift the pointer
  // between them. The delay of 120 ms applies between repeated clicks.
  return Xdo({"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "--repeat",
              std::to_string(times), "--delay", "120", button})
      .has_value();
}

bool ClickInMenu(HWND menu, POINT point, DWORD deadlineMs) {
  RECT rect{};
  ::GetWindowRect(menu, &rect);
  // Each try moves the pointer again, asks X which window lies under it and compares that window's
  // corner with the menu's own. Only a match lets the click go out; at the deadline nothing is
  // clicked.
  const bool mapped = WaitUntil(
      [&] {
        if (!MoveTo(point)) return false;
        const std::optional<std::string> under = Xdo({"getmouselocation", "--shell"});
        const std::size_t at = under ? under->find("WINDOW=") : std::string::npos;
        if (at == std::string::npos) return false;
        // The 7 is the length of "WINDOW=". With that word at 20 and the line's end at 30, the
        // identifier is the 30 - 20 - 7 = 3 characters from 27 on.
        const std::optional<std::string> shape =
            Xdo({"getwindowgeometry", "--shell",
                 under->substr(at + 7, under->find('\n', at) - at - 7)});
        // The line break is part of the search, so that a left edge of 10 does not match "X=100".
        return shape && shape->find("X=" + std::to_string(rect.left) + "\n") != std::string::npos &&
               shape->find("Y=" + std::to_string(rect.top) + "\n") != std::string::npos;
      },
      deadlineMs);
  return mapped && ClickAt(point);
}

// The tray icon's tooltip may stay over the menu's first item, where the pointer rested to open
// it: the item is clicked at its left end, else at its right end, as a user would.
bool ClickMenuItem(HWND menu, bool last) {
  RECT rect{};
  ::GetWindowRect(menu, &rect);
  // Aims 12 pixels inside the menu's top or bottom edge: a menu from 100 to 260 has its last item
  // clicked at 248.
  const LONG row = last ? rect.bottom - 12 : rect.top + 12;
  // Each end gets its own 10 seconds, so a covered item can take about 20 before the report is
  // printed.
  for (const LONG x : {rect.left + 20, rect.right - 20}) {
    if (ClickInMenu(menu, {x, row}, 10000)) return true;
  }
  // What lies over the item instead, for the failure's report.
  const std::optional<std::string> under = Xdo({"getmouselocation", "--shell"});
  std::fprintf(stderr, "menu %ld,%ld-%ld,%ld visible %d; under the pointer: %s\n", rect.left,
               rect.top, rect.right, rect.bottom, ::IsWindowVisible(menu),
               under ? under->c_str() : "?");
  return false;
}

std::optional<POINT> TrayIcon() {
  std::optional<RECT> area;
  // The condition stores the area as it tests it, so the area holds a value once the wait
  // succeeds.
  if (!WaitUntil([&] { return (area = TrayArea()).has_value(); })) return std::nullopt;
  // The icons sit in the window's client area: below the caption Wine draws when it frames the
  // window itself, or the whole X window when Wine left the frame to a window manager.
  POINT icon{10, 10};
  // ClientToScreen turns the offset 10, 10 into a place on the screen; without such a window the
  // point stays as it is and the check below decides.
  if (HWND tray = ::FindWindowA(nullptr, "Wine System Tray")) ::ClientToScreen(tray, &icon);
  // A point outside the area found by TrayArea is replaced by one 10 pixels inside its corner. The
  // right and bottom edges do not belong to the area.
  if (icon.x < area->left || icon.x >= area->right || icon.y < area->top ||
      icon.y >= area->bottom) {
    icon = {area->left + 10, area->top + 10};
  }
  return icon;
}

// Right after a menu closed Wine may still hold the pointer for it, and a click then never
// reaches the notification area: a user clicks again, and so does the test.
HWND OpenTrayMenu(DWORD process, POINT icon, DWORD deadlineMs) {
  HWND menu = nullptr;
  // One round is a right click (button 3) and up to 3 seconds of waiting for the menu. The inner
  // condition overwrites the handle at each look, so it is null after a failed round.
  WaitUntil(
      [&] {
        ClickAt(icon, "3");
        return WaitUntil([&] { return (menu = FindVisibleWindow(process, kMenuClass)) != nullptr; },
                         3000);
      },
      deadlineMs);
  return menu;
}

HWND WaitVisible(DWORD process, const char* windowClass) {
  HWND window = nullptr;
  WaitUntil([&] { return (window = FindVisibleWindow(process, windowClass)) != nullptr; });
  return window;
}

bool WaitHidden(DWORD process, const char* windowClass, DWORD deadlineMs) {
  return WaitUntil([&] { return FindVisibleWindow(process, windowClass) == nullptr; }, deadlineMs);
}

// Only direct children are listed, in the tree's order. These messages pass plain handles and no
// pointers, so they work across processes without RemoteMemory.
std::vector<HTREEITEM> TreeItems(HWND tree, HTREEITEM parent) {
  std::vector<HTREEITEM> items;
  auto item = reinterpret_cast<HTREEITEM>(
      parent == nullptr
          ? ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)
          : ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
  for (; item != nullptr; item = reinterpret_cast<HTREEITEM>(::SendMessageA(
                              tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    items.push_back(item);
  }
  return items;
}

std::string ItemText(HWND tree, HTREEITEM item) {
  RemoteMemory remote(tree, sizeof(TVITEMW));
  if (!remote.Ready()) return {};
  TVITEMW query{};
  query.mask = TVIF_TEXT;
  query.hItem = item;
  // This is an address in the other process: the control writes the text there, and it must not be
  // dereferenced here.
  query.pszText = remote.TextAddress();
  query.cchTextMax = RemoteMemory::kText;
  remote.Write(&query, sizeof(query));
  ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.Address()));
  TVITEMW answer{};
  // The structure is read back because the control may point pszText at a buffer of its own
  // instead of filling the one offered.
  remote.Read(remote.Address(), &answer, sizeof(answer));
  wchar_t text[RemoteMemory::kText] = {};
  // One character less than the array holds is read, so its last element stays zero and ends the
  // text even when the remote buffer is full.
  remote.Read(answer.pszText, text, (RemoteMemory::kText - 1) * sizeof(wchar_t));
  return Utf8(text);
}

int ItemImage(HWND tree, HTREEITEM item) {
  RemoteMemory remote(tree, sizeof(TVITEMW));
  if (!remote.Ready()) return I_IMAGECALLBACK;
  TVITEMW query{};
  // Only the picture is asked for, so the text part of the remote block stays unused.
  query.mask = TVIF_IMAGE;
  query.hItem = item;
  remote.Write(&query, sizeof(query));
  ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.Address()));
  TVITEMW answer{};
  remote.Read(remote.Address(), &answer, sizeof(answer));
  return answer.iImage;
}

Labels ItemTexts(HWND tree, HTREEITEM parent) {
  Labels labels;
  for (HTREEITEM item : TreeItems(tree, parent)) labels.push_back(ItemText(tree, item));
  return labels;
}

Labels RootItems(HWND tree) { return ItemTexts(tree); }

std::optional<RECT> ItemRect(HWND tree, HTREEITEM item) {
  RemoteMemory remote(tree, sizeof(TVITEMW));
  if (!remote.Ready()) return std::nullopt;
  RECT rect{};
  // The message expects the item's handle in the first bytes of the rectangle it fills, so the
  // handle has to fit there.
  static_assert(sizeof(item) <= sizeof(rect));
  std::memcpy(&rect, &item, sizeof(item));  // the item goes in, its rectangle comes out
  remote.Write(&rect, sizeof(rect));
  // TRUE asks for the label's rectangle instead of the whole row's. The message fails for an item
  // that is not visible, such as one under a collapsed parent.
  if (!::SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote.Address()))) {
    return std::nullopt;
  }
  remote.Read(remote.Address(), &rect, sizeof(rect));
  // Some trees give the place of a row scrolled out of sight too: only a whole row in the client
  // area counts as shown.
  RECT client{};
  ::GetClientRect(tree, &client);
  // The comparison is in client coordinates, so it must come before the mapping to the screen. In
  // a client area 200 high, a row from 190 to 206 counts as not shown.
  if (rect.top < client.top || rect.bottom > client.bottom) return std::nullopt;
  ::MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Searches the buttons as ReadDialog found them; one shown later is not in the list until the
// dialog is read again.
HWND Dialog::Button(int id) const {
  for (HWND button : buttons) {
    if (::GetDlgCtrlID(button) == id) return button;
  }
  return nullptr;
}

WORD ShortcutFieldKeys(HWND dialog) {
  // The answer fits in the return value, so no remote memory is needed.
  return LOWORD(::SendMessageW(::GetDlgItem(dialog, 101), HKM_GETHOTKEY, 0, 0));
}

Dialog ReadDialog(HWND dialog) {
  Dialog seen;
  seen.window = dialog;
  seen.caption = WindowText(dialog);
  for (HWND child : Descendants(dialog)) {
    const std::string type = ClassOf(child);
    // Statics without text, such as an icon, are passed over until one has some. This comes before
    // the visibility check, so a hidden label can be the prompt too.
    if (type == "Static" && seen.prompt.empty()) seen.prompt = WindowText(child);
    if (!::IsWindowVisible(child)) continue;
    // The low four bits of the style hold the button's kind. Plain and default push buttons are 0
    // and 1; check boxes, radio buttons and group boxes have higher values.
    if (type == "Button" && (::GetWindowLongA(child, GWL_STYLE) & 0xF) <= BS_DEFPUSHBUTTON) {
      seen.buttons.push_back(child);
    }
    if (type == "Edit" && seen.edit == nullptr) {
      seen.edit = child;
      // An edit of another process keeps its text to itself: it is asked for it.
      wchar_t text[1024] = {};
      ::SendMessageW(child, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
      seen.text = Utf8(text);
    }
  }
  return seen;
}

Dialog WaitDialog(DWORD process, const char* caption, DWORD deadlineMs) {
  HWND dialog = nullptr;
  if (!WaitUntil(
          [&] {
            // The visibility check below applies to both searches, so a dialog found by its
            // caption before it shows is waited for.
            dialog = caption != nullptr ? FindProcessWindow(process, kDialogClass, caption)
                                        : FindVisibleWindow(process, kDialogClass);
            return dialog != nullptr && ::IsWindowVisible(dialog);
          },
          deadlineMs)) {
    return {};
  }
  // Its controls are made once it shows; the texts come with them.
  WaitUntil([&] { return !Descendants(dialog).empty(); }, 2000);
  return ReadDialog(dialog);
}

bool TypeAndPress(const Dialog& dialog, const std::string& text, const std::string& button) {
  // Anything but "Cancel" means OK. Both controls are checked before the text is set, so a dialog
  // that lacks one is left untouched.
  HWND press = dialog.Button(button == "Cancel" ? IDCANCEL : IDOK);
  if (dialog.edit == nullptr || press == nullptr) return false;
  ::SendMessageW(dialog.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  return ClickAt(CenterOf(press));
}

// A dialog counts as closed when its window is destroyed or merely hidden.
bool Answer(const Dialog& dialog, const std::string& text, const std::string& button) {
  return TypeAndPress(dialog, text, button) &&
         WaitUntil([&] { return !::IsWindow(dialog.window) || !::IsWindowVisible(dialog.window); });
}

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  // WM_NULL does nothing in the receiver, so only its message loop is tested. SMTO_ABORTIFHUNG can
  // end the wait before the 5 seconds when the system already considers the thread hung.
  return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

bool ClickContextItem(HWND menu, ContextItem item) {
  RECT rect{};
  ::GetWindowRect(menu, &rect);
  // The enumeration's order must be the menu's order, as an item's value alone gives its column
  // and row.
  const int column = item < kAddFiles ? 0 : 1;
  const int row = item < kAddFiles ? item : item - kAddFiles;
  // The second column is the longer one: the menu is as tall as its rows.
  constexpr int kRows = kLastContextItem + 1 - kAddFiles;
  // The 6 is a 3 pixel frame above and below. A menu 326 high has rows of 320 / 16 = 20, so
  // kPasteEntry, row 5 of the second column, is clicked 3 + 100 + 10 = 113 below the top.
  const int rowHeight = (rect.bottom - rect.top - 6) / kRows;
  const POINT point{rect.left + column * (rect.right - rect.left) / 2 + 24,
                    rect.top + 3 + rowHeight * row + rowHeight / 2};
  return ClickInMenu(menu, point);
}

namespace {

// A place on the screen as X shows it (or on another device), read back: a gray level per pixel,
// row by row.
class Shot {
 public:
  // The rectangle is in the source's coordinates. When the bitmap or the copy fails, the pixels
  // stay empty and Taken() is false.
  explicit Shot(const RECT& rect, HDC source = nullptr)
      : m_width(rect.right - rect.left), m_height(rect.bottom - rect.top) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height;  // top row first
    info.bmiHeader.biPlanes = 1;
    // Four bytes per pixel leave no padding at the end of a row, so pixel i starts at byte 4 * i.
    info.bmiHeader.biBitCount = 32;
    HDC screen = source != nullptr ? source : ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
      // The old object is kept to be selected back, since a bitmap still selected into a device
      // context cannot be deleted.
      HGDIOBJ old = ::SelectObject(memory, bitmap);
      // After the copy GDI is flushed, because the pixels are read straight from memory and a
      // batched copy might not have arrived yet.
      if (::BitBlt(memory, 0, 0, m_width, m_height, screen, rect.left, rect.top, SRCCOPY)) {
        ::GdiFlush();
        const auto* pixels = static_cast<const unsigned char*>(bits);
        m_gray.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
        for (std::size_t i = 0; i < m_gray.size(); ++i) {
          m_gray[i] = static_cast<unsigned char>(
              (pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2]) / 3);
        }
      }
      ::SelectObject(memory, old);
      ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    // Only a device context obtained here is released; one passed in stays the caller's.
    if (source == nullptr) ::ReleaseDC(nullptr, screen);
  }

  bool Taken() const { return !m_gray.empty(); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Black text and marks on a menu's light face.
  bool Dark(int x, int y) const {
    // Places outside the picture count as not dark, so a scan may run over its edges.
    return x >= 0 && y >= 0 && x < m_width && y < m_height &&
           m_gray[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                  static_cast<std::size_t>(x)] < 96;
  }

 private:
  int m_width;
  int m_height;
  std::vector<unsigned char> m_gray;
};

// The columns from the first to the last that hold a dark pixel in the rows from top to bottom
// and between the margins; 0 when none does.
int InkWidth(const Shot& shot, int top, int bottom, int margin) {
  // These starting values make an empty range: without a dark pixel last stays below first and the
  // result is 0. Dark columns from 12 to 50 give 50 - 12 + 1 = 39.
  int first = shot.Width();
  int last = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = margin; x < shot.Width() - margin; ++x) {
      if (shot.Dark(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return last < first ? 0 : last - first + 1;
}

}  // namespace

std::vector<int> MenuTextWidths(HWND menu, std::size_t atLeast) {
  RECT rect{};
  ::GetWindowRect(menu, &rect);
  // Inside the menu's frame, whose outer line is dark too.
  constexpr int kFrame = 4;
  std::vector<int> widths;
  WaitUntil(
      [&] {
        // Each try takes a new picture and measures from the start, so a half drawn menu leaves
        // nothing behind in the result.
        const Shot shot(rect);
        widths.clear();
        if (!shot.Taken()) return false;
        // A line of text is a run of rows with dark pixels; one or two rows without any (above an
        // underlined letter's line) do not end it.
        constexpr int kGap = 2;
        int top = -1;
        int lastInked = -1;
        // With ink in rows 10 to 20, rows 21 and 22 keep the line open. An empty row 23 makes the
        // gap 3 and closes it, measured over rows 10 to 20 only; ink in row 23 would continue it.
        for (int y = kFrame; y < shot.Height() - kFrame; ++y) {
          if (InkWidth(shot, y, y + 1, kFrame) > 0) {
            if (top < 0) top = y;
            lastInked = y;
          } else if (top >= 0 && y - lastInked > kGap) {
            widths.push_back(InkWidth(shot, top, lastInked + 1, kFrame));
            top = -1;
          }
        }
        // A line still open where the scan ends has not been stored by the loop.
        if (top >= 0) widths.push_back(InkWidth(shot, top, lastInked + 1, kFrame));
        return widths.size() >= atLeast;
      },
      5000);
  return widths;
}

// Draws the text black on white in memory and measures it with the same Shot and InkWidth as the
// menu on the screen, so both widths count ink and not the font's advance.
int MenuTextWidth(const std::string& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = ::CreateFontIndirectW(&metrics.lfMenuFont);
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  const RECT place{0, 0, 2000, 100};
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, place.right, place.bottom);
  HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
  HGDIOBJ oldFont = ::SelectObject(memory, font);
  ::FillRect(memory, &place, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SetTextColor(memory, RGB(0, 0, 0));
  ::SetBkMode(memory, TRANSPARENT);
  // Starting 10 pixels in keeps a glyph that reaches left of its origin inside the picture. The
  // offset does not change the width, which runs from first to last ink.
  RECT drawn{10, 10, place.right, place.bottom};
  const std::wstring wide = Wide(text);
  ::DrawTextW(memory, wide.c_str(), static_cast<int>(wide.size()), &drawn,
              DT_SINGLELINE | DT_NOPREFIX);
  const Shot shot(place, memory);
  // No margin is needed here, as the bitmap has no frame around it.
  const int width = InkWidth(shot, 0, shot.Height(), 0);
  ::SelectObject(memory, oldFont);
  ::SelectObject(memory, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteObject(font);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return width;
}

std::optional<bool> ContextItemChecked(HWND menu, ContextItem item) {
  // Only second column items can be judged, since the reference row and the scanned strip both
  // belong to that column.
  if (item < kAddFiles) return std::nullopt;
  RECT rect{};
  ::GetWindowRect(menu, &rect);
  constexpr int kRows = kLastContextItem + 1 - kAddFiles;
  const int rowHeight = (rect.bottom - rect.top - 6) / kRows;
  // Row tops count from the top of the picture, not of the screen, with the same 3 pixel frame as
  // in ClickContextItem.
  const auto top = [&](ContextItem row) { return 3 + rowHeight * (row - kAddFiles); };
  std::optional<bool> checked;
  // The menu is read once it is drawn: once the texts of its second column show.
  WaitUntil(
      [&] {
        const Shot shot(rect);
        if (!shot.Taken()) return false;
        // The scan starts 20 pixels left of the middle, to take in the space where the second
        // column's marks stand.
        const int from = shot.Width() / 2 - 20;
        // Where the column's texts begin: the first dark pixel of a row never checked.
        int text = shot.Width();
        // The bound shrinks to the leftmost dark pixel found so far, so the search ends with the
        // smallest column over the whole row.
        for (int y = top(kAddEntry); y < top(kAddEntry) + rowHeight; ++y) {
          for (int x = from; x < text; ++x) {
            if (shot.Dark(x, y)) text = x;
          }
        }
        if (text == shot.Width()) return false;
        // A check mark shows before the text of its row.
        checked = false;
        // Stops two pixels short of the texts' start, so a letter reaching slightly further left
        // is not taken for a mark. In a menu 300 wide with texts from 180, columns 130 to 177 are
        // looked at.
        for (int y = top(item); y < top(item) + rowHeight; ++y) {
          for (int x = from; x < text - 2; ++x) checked = *checked || shot.Dark(x, y);
        }
        return true;
      },
      5000);
  return checked;
}

// Blocks until the form shows. If it never does, both the form and the tree are null, so a test
// should check them before going on.
Window::Window(const Launchor& launchor) : m_process(launchor.Process()) {
  m_form = WaitVisible(m_process, kFormClass);
  m_tree = m_form != nullptr ? TreeOf(m_form) : nullptr;
}

HWND Window::OpenMenu() {
  RECT tree{};
  ::GetWindowRect(m_tree, &tree);
  HWND menu = nullptr;
  WaitUntil([&] {
    // The place is 20 pixels inside the tree's lower left corner, so the items must not reach down
    // that far.
    ClickAt({tree.left + 20, tree.bottom - 20}, "3");
    return WaitUntil([&] { return (menu = FindVisibleWindow(m_process, kMenuClass)) != nullptr; },
                     3000);
  });
  return menu;
}

bool Window::Choose(ContextItem item) {
  HWND menu = OpenMenu();
  // Waiting for the menu to go keeps the next click or menu search from meeting this one.
  return menu != nullptr && ClickContextItem(menu, item) && WaitHidden(m_process, kMenuClass);
}

HTREEITEM Window::Item(const Labels& path) const {
  // Goes down one level per text, the item found becoming the parent of the next search. An empty
  // path gives null, and among siblings with the same text the last one wins.
  HTREEITEM parent = nullptr;
  for (const std::string& text : path) {
    HTREEITEM found = nullptr;
    for (HTREEITEM item : TreeItems(m_tree, parent)) {
      if (ItemText(m_tree, item) == text) found = item;
    }
    if (found == nullptr) return nullptr;
    parent = found;
  }
  return parent;
}

std::optional<POINT> Window::Spot(const Labels& path) const {
  HTREEITEM item = Item(path);
  const std::optional<RECT> rect = item != nullptr ? ItemRect(m_tree, item) : std::nullopt;
  if (!rect) return std::nullopt;
  // Eight pixels in from the label's left edge, halfway down the row, so that short labels are hit
  // too.
  return POINT{rect->left + 8, (rect->top + rect->bottom) / 2};
}

bool Window::Select(const Labels& path) {
  const std::optional<POINT> spot = Spot(path);
  if (!spot || !ClickAt(*spot)) return false;
  HTREEITEM item = Item(path);
  // The click is handled in the other process some time later, so the selection is polled until it
  // is the item at the path.
  return WaitUntil([&] { return Selected() == item; });
}

HTREEITEM Window::Selected() const {
  return reinterpret_cast<HTREEITEM>(::SendMessageA(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

bool Window::Expanded(const Labels& path) const {
  // The item and the state mask travel by value, so this needs no remote memory.
  const auto state =
      ::SendMessageA(m_tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(Item(path)), TVIS_EXPANDED);
  return (state & TVIS_EXPANDED) != 0;
}

bool Window::End(const Launchor& launchor) const {
  // A visible form is first closed as its caption button would do it, and must be hidden before
  // WM_CLOSE is posted to it. Posting does not wait for the program to handle the message.
  if (::IsWindowVisible(m_form)) {
    ::PostMessageA(m_form, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (!WaitHidden(m_process, kFormClass)) return false;
  }
  ::PostMessageA(m_form, WM_CLOSE, 0, 0);
  // The tray is looked at only after WaitForExit gave 0; any other result fails at once.
  return launchor.WaitForExit() == 0u && WaitUntil([] { return !TrayArea().has_value(); });
}

}  // namespace launchor::testing
