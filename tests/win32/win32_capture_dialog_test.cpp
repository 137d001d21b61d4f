#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ui/win32/win32_ui.hpp"
#include "win32/watcher.hpp"
#include "win32/wide_text.hpp"

// The capture dialog as a user meets it: opened on the test's thread as the editing menu opens it
// on the program's, read and answered from a thread of its own with the keys a user presses.
namespace launchor::testing {
namespace {

const std::vector<CaptureRow> kRows = {
    {"C:\\Program Files\\Editor\\editor.exe", "notes.txt - Editor", "10, 20  800 x 600", "Normal"},
    {"D:\\Tools\\Мастер.exe", "Überblick — Таблица", "-8, -8  1936 x 1056", "Maximized"},
    {"C:\\Windows\\calc.exe", "Calculator", "300, 200  320 x 480", "Minimized"},
};

// What the list showed when the dialog opened.
struct Shown {
  std::string caption;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> cells;
  std::vector<bool> boxes;
  bool listHasFocus = false;
};

std::string Text(HWND list, UINT message, int index, int column) {
  wchar_t text[256] = {};
  if (message == LVM_GETCOLUMNW) {
    LVCOLUMNW entry{};
    entry.mask = LVCF_TEXT;
    entry.pszText = text;
    entry.cchTextMax = 256;
    ::SendMessageW(list, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&entry));
  } else {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(list, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  return Utf8(text);
}

std::vector<bool> Boxes(HWND list) {
  std::vector<bool> boxes;
  const auto count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    const auto state = static_cast<UINT>(
        ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    boxes.push_back((state >> 12) == 2);
  }
  return boxes;
}

Shown Read(HWND dialog, HWND list) {
  Shown shown;
  shown.caption = WindowText(dialog);
  for (int column = 0; column < 4; ++column) {
    shown.columns.push_back(Text(list, LVM_GETCOLUMNW, column, 0));
  }
  const auto count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    std::vector<std::string>& cells = shown.cells.emplace_back();
    for (int column = 0; column < 4; ++column) {
      cells.push_back(Text(list, LVM_GETITEMTEXTW, row, column));
    }
  }
  shown.boxes = Boxes(list);
  GUITHREADINFO focus{};
  focus.cbSize = sizeof(focus);
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &focus);
  shown.listHasFocus = focus.hwndFocus == list;
  return shown;
}

// A key pressed and let go on the window, as the keyboard queues it.
void Press(HWND window, WPARAM key) {
  ::PostMessageW(window, WM_KEYDOWN, key, 1);
  ::PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// The visible dialog of the thread, or null.
HWND DialogOf(DWORD thread) {
  HWND found = nullptr;
  ::EnumThreadWindows(
      thread,
      [](HWND window, LPARAM param) -> BOOL {
        if (ClassOf(window) != kDialogClass || !::IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Opens the dialog on this thread while another waits for it, reads it, and then does what the
// user does (a key that ends it). A dialog the user left open by the deadline is cancelled.
struct DialogRun {
  bool ok = false;
  std::vector<bool> checked;
  Shown shown;
  bool closedByUser = false;
};
DialogRun RunDialog(std::vector<bool> checked, const std::function<void(HWND list)>& user) {
  DialogRun run;
  const DWORD thread = ::GetCurrentThreadId();
  std::thread driver([&] {
    HWND dialog = nullptr;
    if (!WaitUntil([&] { return (dialog = DialogOf(thread)) != nullptr; })) return;
    HWND list = ::FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
    if (list != nullptr) {
      run.shown = Read(dialog, list);
      user(list);
      run.closedByUser = WaitUntil([&] { return !::IsWindow(dialog); }, 10000);
    }
    if (!run.closedByUser) ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  win32::DialogSystem dialogs;
  run.ok = dialogs.CaptureQuery(0, kRows, checked);
  driver.join();
  run.checked = checked;
  return run;
}

TEST(CaptureDialog, ListsTheRowsAllCheckedAndOkTakesTheBoxesAsLeft) {
  // The list has the focus on its first row: Space clears that row's box, Enter is OK.
  bool spaceCleared = false;
  const DialogRun run = RunDialog({true, true, true}, [&](HWND list) {
    Press(list, VK_SPACE);
    spaceCleared = WaitUntil([&] { return !Boxes(list).at(0); }, 10000);
    Press(list, VK_RETURN);
  });
  EXPECT_EQ(run.shown.caption, "Capture windows");
  EXPECT_EQ(run.shown.columns, (std::vector<std::string>{"Program", "Title", "Place", "State"}));
  const std::vector<std::vector<std::string>> cells = {
      {"editor.exe", "notes.txt - Editor", "10, 20  800 x 600", "Normal"},
      {"Мастер.exe", "Überblick — Таблица", "-8, -8  1936 x 1056", "Maximized"},
      {"calc.exe", "Calculator", "300, 200  320 x 480", "Minimized"},
  };
  EXPECT_EQ(run.shown.cells, cells);
  EXPECT_EQ(run.shown.boxes, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(run.shown.listHasFocus);
  EXPECT_TRUE(spaceCleared) << "Space cleared no box";
  ASSERT_TRUE(run.closedByUser) << "Enter left the dialog open";
  EXPECT_TRUE(run.ok);
  EXPECT_EQ(run.checked, (std::vector<bool>{false, true, true}));
}

TEST(CaptureDialog, EscCancelsAndLeavesTheBoxesGiven) {
  const std::vector<bool> given = {true, false, true};
  const DialogRun run = RunDialog(given, [](HWND list) {
    // A change in the list counts for nothing once the dialog is cancelled.
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(2);
    ::SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
    Press(list, VK_ESCAPE);
  });
  EXPECT_EQ(run.shown.boxes, given);
  ASSERT_TRUE(run.closedByUser) << "Esc left the dialog open";
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.checked, given);
}

}  // namespace
}  // namespace launchor::testing
