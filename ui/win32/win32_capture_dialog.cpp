// The capture dialog: the windows of other programs in the common controls' list view, one row
// each with a check box, so that the user leaves out what should not open again.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/win32_text.hpp"
#include "ui/win32/win32_dialog_template.hpp"
#include "ui/win32/win32_late_bound.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

namespace {

// The layout in dialog units of the system's message font.
constexpr short kMargin = kDialogMargin;
constexpr short kWidth = 360;
constexpr short kInner = kWidth - 2 * kMargin;
constexpr short kLineHeight = kDialogLineHeight;
constexpr short kListTop = kMargin + kLineHeight + 4;
constexpr short kListHeight = 140;
constexpr short kButtonHeight = kDialogButtonHeight;
constexpr short kButtonTop = kListTop + kListHeight + kMargin;
constexpr short kHeight = kButtonTop + kButtonHeight + kMargin;

constexpr int kExplanationId = 100;
constexpr int kListId = 101;

// The columns and their widths in dialog units; together they leave room for the list's
// vertical scroll bar.
struct Column {
  const wchar_t* caption;
  short width;
};
constexpr Column kColumns[] = {{L"Program", 80}, {L"Title", 140}, {L"Place", 70}, {L"State", 44}};

std::vector<WORD> CaptureTemplate() {
  TemplateWriter writer;
  WriteDialogHead(writer, 4, kWidth, kHeight);
  writer.Item(SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, kMargin, kMargin, kInner, kLineHeight,
              kExplanationId, kStaticAtom);
  writer.Item(
      WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
      kMargin, kListTop, kInner, kListHeight, kListId, WC_LISTVIEWW);
  WriteOkCancel(writer, kWidth, kButtonTop);
  return writer.Take();
}

struct CaptureDialog {
  const std::vector<CaptureRow>& rows;
  std::vector<bool>& checked;
};

// The program's file name, or the folder's name: the path after its last separator; a drive's
// root folder, which has none, whole.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

// A dialog-unit width in the dialog's pixels, which follow its font and so its DPI.
int DialogWidth(HWND dialog, short units) {
  RECT rect{0, 0, units, 0};
  ::MapDialogRect(dialog, &rect);
  return rect.right;
}

void SetCell(HWND list, int row, int column, const std::string& text) {
  std::wstring wide = Wide(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void SetChecked(HWND list, int row, bool checked) {
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

bool IsChecked(HWND list, int row) {
  const auto state = static_cast<UINT>(
      ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
  return (state >> 12) == 2;
}

void FillList(HWND dialog, HWND list, const CaptureDialog& capture) {
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP);
  int index = 0;
  for (const Column& column : kColumns) {
    LVCOLUMNW entry{};
    entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    entry.pszText = const_cast<wchar_t*>(column.caption);
    entry.cx = DialogWidth(dialog, column.width);
    entry.iSubItem = index;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&entry));
    ++index;
  }
  for (std::size_t i = 0; i < capture.rows.size(); ++i) {
    const CaptureRow& row = capture.rows[i];
    std::wstring program = Wide(FileName(row.program));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = program.data();
    const auto at =
        static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    SetCell(list, at, 1, row.title);
    SetCell(list, at, 2, row.place);
    SetCell(list, at, 3, row.state);
    SetChecked(list, at, i < capture.checked.size() && capture.checked[i]);
  }
  // The first row has the focus, so that Space at once checks or clears it.
  LVITEMW first{};
  first.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  first.state = LVIS_FOCUSED | LVIS_SELECTED;
  ::SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
}

// The program's full path, which the row shows only by its file name.
void GiveTip(const CaptureDialog& capture, NMLVGETINFOTIPW& tip) {
  if (tip.iItem < 0 || static_cast<std::size_t>(tip.iItem) >= capture.rows.size() ||
      tip.cchTextMax <= 0) {
    return;
  }
  const std::wstring path =
      FirstUnits(Wide(capture.rows[static_cast<std::size_t>(tip.iItem)].program),
                 static_cast<std::size_t>(tip.cchTextMax - 1));
  std::copy(path.begin(), path.end(), tip.pszText);
  tip.pszText[path.size()] = L'\0';
}

INT_PTR CALLBACK CaptureProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* capture = reinterpret_cast<CaptureDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      capture = reinterpret_cast<CaptureDialog*>(lParam);
      ::SetWindowTextW(dialog, L"Capture windows");
      ::SetDlgItemTextW(
          dialog, kExplanationId,
          L"Checked windows are added to the current group, each opening where it is now.");
      ::SetDlgItemTextW(dialog, IDOK, L"OK");
      ::SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
      HWND list = ::GetDlgItem(dialog, kListId);
      FillList(dialog, list, *capture);
      ::SetFocus(list);
      return FALSE;  // the focus is set
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (capture != nullptr && header->idFrom == kListId && header->code == LVN_GETINFOTIPW) {
        GiveTip(*capture, *reinterpret_cast<NMLVGETINFOTIPW*>(lParam));
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          HWND list = ::GetDlgItem(dialog, kListId);
          // As many boxes as rows: the caller gives one for each.
          for (std::size_t i = 0; i < capture->rows.size() && i < capture->checked.size(); ++i) {
            capture->checked[i] = IsChecked(list, static_cast<int>(i));
          }
          ::EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:  // also Esc and the close box
          ::EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

bool DialogSystem::CaptureQuery(NativeHandle owner, const std::vector<CaptureRow>& rows,
                                std::vector<bool>& checked) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  late::InitCommonControlsEx(&controls);
  const std::vector<WORD> dialogTemplate = CaptureTemplate();
  CaptureDialog capture{rows, checked};
  return RunDialog(dialogTemplate, owner, CaptureProcedure, reinterpret_cast<LPARAM>(&capture)) ==
         IDOK;
}

}  // namespace launchor::win32
