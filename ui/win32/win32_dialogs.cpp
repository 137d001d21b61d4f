#include <windows.h>

#include <cderr.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_text.hpp"
#include "ui/win32/win32_dialog_template.hpp"
#include "ui/win32/win32_dpi.hpp"
#include "ui/win32/win32_late_bound.hpp"
#include "ui/win32/win32_owner_mark.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

namespace {

// The input box's layout in dialog units of the system's message font.
constexpr short kMargin = kDialogMargin;
constexpr short kWidth = 200;
constexpr short kPromptTop = 7;
constexpr short kLineHeight = kDialogLineHeight;
constexpr short kEditTop = 18;
constexpr short kEditHeight = kDialogFieldHeight;
constexpr short kButtonTop = 38;
constexpr short kButtonHeight = kDialogButtonHeight;
constexpr short kHeight = kButtonTop + kButtonHeight + kMargin;
constexpr int kPromptId = 100;
constexpr int kEditId = 101;

std::vector<WORD> InputTemplate() {
  TemplateWriter writer;
  WriteDialogHead(writer, 4, kWidth, kHeight);
  constexpr short inner = kWidth - 2 * kMargin;
  writer.Item(SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, kMargin, kPromptTop, inner, kLineHeight,
              kPromptId, kStaticAtom);
  writer.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kMargin, kEditTop, inner, kEditHeight,
              kEditId, kEditAtom);
  WriteOkCancel(writer, kWidth, kButtonTop);
  return writer.Take();
}

struct InputBox {
  const std::string& caption;
  const std::string& prompt;
  std::string& value;
};

std::wstring WideWindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Moves a control of the dialog by dx and widens it by grow (device pixels).
void Shift(HWND dialog, int id, int dx, int grow) {
  HWND control = ::GetDlgItem(dialog, id);
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  ::SetWindowPos(control, nullptr, rect.left + dx, rect.top, rect.right - rect.left + grow,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Widens the box so that the whole prompt shows, up to most of the monitor's width; beyond that
// the prompt ends in an ellipsis.
void FitPrompt(HWND dialog, const std::string& prompt) {
  HWND label = ::GetDlgItem(dialog, kPromptId);
  RECT labelRect;
  ::GetClientRect(label, &labelRect);
  HDC dc = ::GetDC(label);
  HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
  SIZE extent{};
  const std::wstring text = Wide(prompt);
  ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  ::SelectObject(dc, old);
  ::ReleaseDC(label, dc);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT frame;
  ::GetWindowRect(dialog, &frame);
  const int room =
      (monitor.rcWork.right - monitor.rcWork.left) * 9 / 10 - (frame.right - frame.left);
  const int grow = std::min(static_cast<int>(extent.cx - labelRect.right), room);
  if (grow <= 0) return;
  Shift(dialog, kPromptId, 0, grow);
  Shift(dialog, kEditId, 0, grow);
  Shift(dialog, IDOK, grow, 0);
  Shift(dialog, IDCANCEL, grow, 0);
  const int width = frame.right - frame.left + grow;
  const int height = frame.bottom - frame.top;
  const RECT& work = monitor.rcWork;
  ::SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The edit's limit counts UTF-16 units, where a character beyond the first 65,536 takes two: the
// limit grows by one for each such character, so that it counts characters.
void LimitCharacters(HWND edit) {
  const std::wstring text = WideWindowText(edit);
  const auto pairs = std::count_if(text.begin(), text.end(),
                                   [](wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; });
  ::SendMessageW(edit, EM_LIMITTEXT, kInputQueryMaxLength + static_cast<std::size_t>(pairs), 0);
}

INT_PTR CALLBACK InputBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* box = reinterpret_cast<const InputBox*>(lParam);
      ::SetWindowTextW(dialog, Wide(box->caption).c_str());
      ::SetDlgItemTextW(dialog, kPromptId, Wide(box->prompt).c_str());
      ::SetDlgItemTextW(dialog, IDOK, L"OK");
      ::SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
      HWND edit = ::GetDlgItem(dialog, kEditId);
      // The limit holds for what is typed; a longer text given is kept whole.
      ::SetWindowTextW(edit, Wide(box->value).c_str());
      LimitCharacters(edit);
      FitPrompt(dialog, box->prompt);
      ::SetFocus(edit);
      ::SendMessageW(edit, EM_SETSEL, 0, -1);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) {
        LimitCharacters(reinterpret_cast<HWND>(lParam));
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        auto* box = reinterpret_cast<InputBox*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        box->value = Utf8(WideWindowText(::GetDlgItem(dialog, kEditId)));
        ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {  // also Esc and the close box
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// "Text|*.txt|All|*.*" as the dialog takes it: every part ended by a NUL, the list by another.
std::wstring FilterList(const std::string& filter) {
  std::wstring list = Wide(filter);
  std::replace(list.begin(), list.end(), L'|', L'\0');
  if (list.empty() || list.back() != L'\0') list += L'\0';
  list += L'\0';
  return list;
}

DWORD OpenFlags(OpenOptions options) {
  DWORD flags = OFN_EXPLORER;
  if ((options & kOpenReadOnly) != 0) flags |= OFN_READONLY;
  if ((options & kOpenHideReadOnly) != 0) flags |= OFN_HIDEREADONLY;
  if ((options & kOpenMultipleFiles) != 0) flags |= OFN_ALLOWMULTISELECT;
  if ((options & kOpenPathMustExist) != 0) flags |= OFN_PATHMUSTEXIST;
  if ((options & kOpenFileMustExist) != 0) flags |= OFN_FILEMUSTEXIST;
  return flags;
}

// The file dialog's OK, watched before the dialog acts on it. Some dialogs copy the chosen names
// into the caller's buffer without looking at its size: when the names typed need more room than
// the buffer has, the dialog is handed a spare one that takes them, and the choice counts as one
// that did not fit (the dialog opens again with more room).
struct FileDialogWatch {
  OPENFILENAMEW* dialog;
  std::wstring spare;
};

// The watch of the dialog a window owns now, kept on that window as long as its dialog is open:
// the hook is handed nothing of its own, and the dialog's window is its way to its watch.
constexpr wchar_t kFileDialogWatch[] = L"LaunchorFileDialogWatch";

LRESULT CALLBACK FileDialogOkHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  FileDialogWatch* watch = nullptr;
  if (code == HC_ACTION && call->message == WM_COMMAND && LOWORD(call->wParam) == IDOK) {
    HWND owner = ::GetWindow(call->hwnd, GW_OWNER);
    if (owner != nullptr)
      watch = static_cast<FileDialogWatch*>(::GetPropW(owner, kFileDialogWatch));
  }
  if (watch != nullptr) {
    std::size_t typed = 0;
    for (const int id : {cmb13, edt1}) {
      if (HWND name = ::GetDlgItem(call->hwnd, id)) {
        typed = std::max(typed, static_cast<std::size_t>(::GetWindowTextLengthW(name)));
      }
    }
    // The folder, the names and their ends.
    const std::size_t needed = typed + MAX_PATH + 2;
    OPENFILENAMEW& dialog = *watch->dialog;
    if (typed > 0 && needed > dialog.nMaxFile && needed > watch->spare.size()) {
      watch->spare.assign(needed, L'\0');
      dialog.lpstrFile = watch->spare.data();
      dialog.nMaxFile = static_cast<DWORD>(needed);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool DialogSystem::InputQuery(NativeHandle owner, const std::string& caption,
                              const std::string& prompt, std::string& value) {
  InputBox box{caption, prompt, value};
  const std::vector<WORD> dialogTemplate = InputTemplate();
  return RunDialog(dialogTemplate, owner, InputBoxProcedure, reinterpret_cast<LPARAM>(&box)) ==
         IDOK;
}

bool DialogSystem::OpenFiles(NativeHandle owner, const OpenDialogSetup& setup,
                             std::vector<std::string>& files) {
  const std::wstring filter = FilterList(setup.filter);
  const std::wstring fileName = Wide(setup.fileName);
  const std::wstring initialDir = Wide(setup.initialDir);
  const std::wstring title = Wide(setup.title);
  // Room for thousands of names at once. A selection that still does not fit is never taken in
  // part: the dialog opens again with more room, for the user to choose once more.
  std::size_t size = 1u << 18;
  for (;;) {
    std::wstring buffer(size, L'\0');
    fileName.copy(buffer.data(), std::min(fileName.size(), size - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = reinterpret_cast<HWND>(owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = OpenFlags(setup.options);
    CountLoop();
    // The program always gives its dialogs their owner, its window; one without an owner has no
    // watch, and only a list that filled the buffer to its end tells that it did not fit.
    FileDialogWatch watch{&dialog, {}};
    HWND ownerWindow = dialog.hwndOwner;
    const OwnerMark mark(ownerWindow, kFileDialogWatch, &watch);
    const bool watched = mark.Marked();
    HHOOK hook = watched ? ::SetWindowsHookExW(WH_CALLWNDPROC, FileDialogOkHook, nullptr,
                                               ::GetCurrentThreadId())
                         : nullptr;
    const bool chosen = late::GetOpenFileNameW(&dialog) != FALSE;
    const DWORD error = chosen ? 0 : late::CommDlgExtendedError();
    if (hook != nullptr) ::UnhookWindowsHookEx(hook);
    // A list that fits ends in two NULs and leaves the rest of the zeroed buffer alone. Some
    // dialogs fill the buffer to its end instead of saying it is too small: that list is cut, as
    // is one that needed the spare buffer.
    const bool cut =
        chosen && (!watch.spare.empty() || buffer[size - 1] != L'\0' || buffer[size - 2] != L'\0');
    if (chosen && !cut) {
      if ((setup.options & kOpenMultipleFiles) != 0) {
        // The list up to the empty string that ends it, NULs and all, in UTF-8.
        std::size_t end = 0;
        while (end + 1 < size && (buffer[end] != L'\0' || buffer[end + 1] != L'\0')) ++end;
        files = SplitSelection(Utf8(std::wstring_view(buffer.data(), end + 1)));
      } else {
        files = {Utf8(buffer.data())};
      }
      return true;
    }
    if (!cut && error != FNERR_BUFFERTOOSMALL) return false;
    // The room the list needs, as far as the dialog tells it (two bytes cannot tell more).
    const WORD needed = cut ? 0 : static_cast<WORD>(buffer[0]);
    size = std::max({std::size_t{needed} + 2u, size * 2, watch.spare.size()});
  }
}

}  // namespace launchor::win32
