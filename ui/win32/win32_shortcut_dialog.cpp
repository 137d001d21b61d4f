// The shortcut key dialog: the group's combination and the group menu's, each in the common
// controls' hot-key field, which takes a combination as it is pressed; below them, when there are
// any, the settings kept for groups not in the tree, in a list view with a check box each.
#include <windows.h>
#include <commctrl.h>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_text.hpp"
#include "ui/win32/win32_dialog_template.hpp"
#include "ui/win32/win32_keys.hpp"
#include "ui/win32/win32_late_bound.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

namespace {

// The layout in dialog units of the system's message font.
constexpr short kMargin = kDialogMargin;
constexpr short kWidth = 230;
constexpr short kInner = kWidth - 2 * kMargin;
constexpr short kLineHeight = kDialogLineHeight;
constexpr short kFieldHeight = kDialogFieldHeight;
constexpr short kButtonWidth = kDialogButtonWidth;
constexpr short kButtonHeight = kDialogButtonHeight;
constexpr short kStraysTop = 88;
constexpr short kStraysListTop = kStraysTop + kLineHeight + 4;
constexpr short kStraysListHeight = 56;

short ButtonTop(bool strays) {
  return strays ? static_cast<short>(kStraysListTop + kStraysListHeight + kMargin) : kStraysTop;
}

// The group's part, then the menu's, each a label, a field and what is wrong with it.
constexpr int kGroupLabelId = 100;
constexpr int kGroupKeysId = 101;
constexpr int kGroupProblemId = 102;
constexpr int kMenuLabelId = 103;
constexpr int kMenuKeysId = 104;
constexpr int kMenuProblemId = 105;
constexpr int kRemoveId = 106;
constexpr int kStraysLabelId = 107;
constexpr int kStraysListId = 108;

std::vector<WORD> ShortcutTemplate(bool strays) {
  const short buttonTop = ButtonTop(strays);
  TemplateWriter writer;
  WriteDialogHead(writer, strays ? 11 : 9, kWidth,
                  static_cast<short>(buttonTop + kButtonHeight + kMargin));
  constexpr DWORD label = SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS;
  short top = kMargin;
  for (const int first : {kGroupLabelId, kMenuLabelId}) {
    writer.Item(label, kMargin, top, kInner, kLineHeight, first, kStaticAtom);
    writer.Item(WS_BORDER | WS_TABSTOP, kMargin, static_cast<short>(top + 11), kInner, kFieldHeight,
                first + 1, HOTKEY_CLASSW);
    writer.Item(label, kMargin, static_cast<short>(top + 25), kInner, kLineHeight, first + 2,
                kStaticAtom);
    top = static_cast<short>(top + 40);
  }
  if (strays) {
    writer.Item(label, kMargin, kStraysTop, kInner, kLineHeight, kStraysLabelId, kStaticAtom);
    writer.Item(WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                    LVS_SHOWSELALWAYS,
                kMargin, kStraysListTop, kInner, kStraysListHeight, kStraysListId, WC_LISTVIEWW);
  }
  writer.Item(WS_TABSTOP | BS_PUSHBUTTON, kMargin, buttonTop, kButtonWidth, kButtonHeight,
              kRemoveId, kButtonAtom);
  WriteOkCancel(writer, kWidth, buttonTop);
  return writer.Take();
}

void FillStrays(HWND list, const std::vector<std::string>& strays) {
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  RECT client{};
  ::GetClientRect(list, &client);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
  ::SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  for (std::size_t i = 0; i < strays.size(); ++i) {
    std::wstring text = Wide(strays[i]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = text.data();
    ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

bool IsChecked(HWND list, int row) {
  const auto state = static_cast<UINT>(
      ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
  return (state >> 12) == 2;
}

// The keys Windows sends with the extended flag, which the field needs to name them rightly.
bool IsExtended(Key key) { return (key >= Key::Insert && key <= Key::Down) || key == Key::Apps; }

WPARAM FieldValue(const KeyCombination& keys) {
  const UINT code = VirtualKeyOf(keys.key);
  if (code == 0) return 0;
  BYTE held = 0;
  if ((keys.shift & kSsShift) != 0) held |= HOTKEYF_SHIFT;
  if ((keys.shift & kSsCtrl) != 0) held |= HOTKEYF_CONTROL;
  if ((keys.shift & kSsAlt) != 0) held |= HOTKEYF_ALT;
  if (IsExtended(keys.key)) held |= HOTKEYF_EXT;
  return MAKEWORD(code, held);
}

KeyCombination FieldKeys(HWND field) {
  const LRESULT value = ::SendMessageW(field, HKM_GETHOTKEY, 0, 0);
  const BYTE held = HIBYTE(LOWORD(value));
  KeyCombination keys;
  keys.key = LOBYTE(LOWORD(value)) != 0 ? KeyOfVirtualKey(LOBYTE(LOWORD(value))) : Key::None;
  if (keys.key == Key::Other) keys.key = Key::None;
  if (keys.key == Key::None) return keys;
  if ((held & HOTKEYF_SHIFT) != 0) keys.shift |= kSsShift;
  if ((held & HOTKEYF_CONTROL) != 0) keys.shift |= kSsCtrl;
  if ((held & HOTKEYF_ALT) != 0) keys.shift |= kSsAlt;
  return keys;
}

std::wstring ProblemText(const std::string& problem) {
  return problem.empty() ? std::wstring() : Wide("Not working: " + problem);
}

INT_PTR CALLBACK ShortcutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* setup = reinterpret_cast<ShortcutDialogSetup*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      setup = reinterpret_cast<ShortcutDialogSetup*>(lParam);
      ::SetWindowTextW(dialog, L"Shortcut key");
      ::SetDlgItemTextW(dialog, kGroupLabelId,
                        Wide("Runs " + setup->group + " from anywhere:").c_str());
      ::SetDlgItemTextW(dialog, kGroupProblemId, ProblemText(setup->keysProblem).c_str());
      ::SetDlgItemTextW(dialog, kMenuLabelId, L"Pops the group menu up:");
      ::SetDlgItemTextW(dialog, kMenuProblemId, ProblemText(setup->menuProblem).c_str());
      ::SetDlgItemTextW(dialog, kRemoveId, L"Remove");
      if (!setup->strays.empty()) {
        ::SetDlgItemTextW(dialog, kStraysLabelId,
                          L"Kept for groups not in the tree (check to remove):");
        FillStrays(::GetDlgItem(dialog, kStraysListId), setup->strays);
      }
      ::SetDlgItemTextW(dialog, IDOK, L"OK");
      ::SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
      ::SendDlgItemMessageW(dialog, kGroupKeysId, HKM_SETHOTKEY, FieldValue(setup->keys), 0);
      ::SendDlgItemMessageW(dialog, kMenuKeysId, HKM_SETHOTKEY, FieldValue(setup->menuKeys), 0);
      ::EnableWindow(::GetDlgItem(dialog, kRemoveId), setup->keys.key != Key::None);
      ::SetFocus(::GetDlgItem(dialog, kGroupKeysId));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          setup->keys = FieldKeys(::GetDlgItem(dialog, kGroupKeysId));
          setup->menuKeys = FieldKeys(::GetDlgItem(dialog, kMenuKeysId));
          // As many boxes as strays: the caller gives one for each.
          for (std::size_t i = 0; i < setup->strays.size() && i < setup->removeStrays.size(); ++i) {
            setup->removeStrays[i] =
                IsChecked(::GetDlgItem(dialog, kStraysListId), static_cast<int>(i));
          }
          ::EndDialog(dialog, IDOK);
          return TRUE;
        case kRemoveId:
          ::EndDialog(dialog, kRemoveId);
          return TRUE;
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

ShortcutAnswer DialogSystem::ShortcutQuery(NativeHandle owner, ShortcutDialogSetup& setup) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_HOTKEY_CLASS | ICC_LISTVIEW_CLASSES};
  late::InitCommonControlsEx(&controls);
  const std::vector<WORD> dialogTemplate = ShortcutTemplate(!setup.strays.empty());
  const INT_PTR result =
      RunDialog(dialogTemplate, owner, ShortcutProcedure, reinterpret_cast<LPARAM>(&setup));
  if (result == IDOK) return ShortcutAnswer::Ok;
  if (result == kRemoveId) return ShortcutAnswer::Remove;
  return ShortcutAnswer::Cancel;
}

}  // namespace launchor::win32
