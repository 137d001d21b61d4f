#include <windows.h>

#include <cwchar>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_text.hpp"
#include "platform/win32/win32_window_data.hpp"
#include "ui/win32/win32_clear_box.hpp"
#include "ui/win32/win32_handles.hpp"
#include "ui/win32/win32_owner_mark.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"LaunchorWindow";
constexpr wchar_t kDialogClass[] = L"#32770";

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* owner = WindowOwner<TopLevelWindow>(window, message, lParam);
  // m_handle is set only after CreateWindowExW returns. Messages sent during creation, such as
  // WM_CREATE, therefore get the default treatment here and do not reach a handler; Dispatch would
  // have no window to pass on.
  if (owner == nullptr || owner->Handle() == 0) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  const SentMessageScope sent(window);
  return owner->Dispatch(message, wParam, lParam);
}

ATOM RegisterWindowClass() { return RegisterOwnClass(kWindowClass, WindowProcedure); }

UINT BoxFlags(const BoxStyle& style) {
  constexpr UINT kButtons[] = {MB_OK, MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL,
                               MB_ABORTRETRYIGNORE};
  constexpr UINT kIcons[] = {0, MB_ICONSTOP, MB_ICONQUESTION, MB_ICONEXCLAMATION,
                             MB_ICONINFORMATION};
  const UINT defaultButton = style.defaultButton == 2   ? MB_DEFBUTTON2
                             : style.defaultButton == 3 ? MB_DEFBUTTON3
                                                        : MB_DEFBUTTON1;
  return kButtons[static_cast<int>(style.buttons)] | kIcons[static_cast<int>(style.icon)] |
         defaultButton | MB_TOPMOST | MB_SETFOREGROUND;
}

BoxAnswer AnswerOf(int button) {
  switch (button) {
    case IDOK:
      return BoxAnswer::Ok;
    case IDCANCEL:
      return BoxAnswer::Cancel;
    case IDABORT:
      return BoxAnswer::Abort;
    case IDRETRY:
      return BoxAnswer::Retry;
    case IDIGNORE:
      return BoxAnswer::Ignore;
    case IDYES:
      return BoxAnswer::Yes;
    case IDNO:
      return BoxAnswer::No;
    default:
      return BoxAnswer::None;  // 0: the box could not be shown
  }
}

// The box stands in front of every other window (MB_TOPMOST), but Wine's boxes leave that out:
// the box is also put in front as it is activated, which a hook of the thread sees. The owner
// holds the mark of the box it asked for, so that only that box is put there, never a window
// activated while the box is open.
constexpr wchar_t kBoxInFront[] = L"LaunchorBoxInFront";

LRESULT CALLBACK BoxInFrontHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    HWND owner = ::GetWindow(window, GW_OWNER);
    wchar_t windowClass[8] = {};
    if (owner != nullptr && ::GetPropW(owner, kBoxInFront) != nullptr &&
        ::GetClassNameW(window, windowClass, 8) > 0 &&
        std::wcscmp(windowClass, kDialogClass) == 0) {
      ::RemovePropW(owner, kBoxInFront);
      ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

BoxAnswer WindowSystem::ShowMessageBox(NativeHandle owner, const std::string& text,
                                       const std::string& caption, const BoxStyle& style,
                                       const std::vector<PixelRect>& keepClear) {
  // The system's strings end at 32,767 characters; a longer text overruns some boxes' buffers.
  // No one reads that far: the text is cut there.
  constexpr std::size_t kLongest = 32766;
  const std::wstring shown = FirstUnits(Wide(text), kLongest);
  HWND ownerWindow = AsWindow(owner);
  const OwnerMark mark(ownerWindow, kBoxInFront, ownerWindow);
  const bool marked = mark.Marked();
  HHOOK hook = marked ? ::SetWindowsHookExW(WH_CBT, BoxInFrontHook, nullptr, ::GetCurrentThreadId())
                      : nullptr;
  CountLoop();
  const int button =
      ShowBoxClearOf(ownerWindow, shown.c_str(), FirstUnits(Wide(caption), kLongest).c_str(),
                     BoxFlags(style), keepClear, style.defaultButton == 0);
  if (hook != nullptr) ::UnhookWindowsHookEx(hook);
  return AnswerOf(button);
}

bool WindowSystem::IsWindowEnabled(NativeHandle window) {
  return ::IsWindowEnabled(AsWindow(window)) != FALSE;
}

void WindowSystem::EnableWindow(NativeHandle window, bool enable) {
  ::EnableWindow(AsWindow(window), enable ? TRUE : FALSE);
}

bool WindowSystem::IsWindowVisible(NativeHandle window) {
  return ::IsWindowVisible(AsWindow(window)) != FALSE;
}

void WindowSystem::SetZOrder(NativeHandle window, ZOrder place) {
  // Top is the fallback for the two tests below. The zeros passed as position and size are ignored
  // only because of SWP_NOMOVE and SWP_NOSIZE.
  HWND insertAfter = HWND_TOP;
  if (place == ZOrder::TopMost) insertAfter = HWND_TOPMOST;
  if (place == ZOrder::NoTopMost) insertAfter = HWND_NOTOPMOST;
  ::SetWindowPos(AsWindow(window), insertAfter, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void WindowSystem::SetFocus(NativeHandle window) { ::SetFocus(AsWindow(window)); }

NativeHandle WindowSystem::GetFocus() { return reinterpret_cast<NativeHandle>(::GetFocus()); }

void WindowSystem::SetCursor(Cursor cursor) {
  ::SetCursor(::LoadCursorW(nullptr, cursor == Cursor::HourGlass ? IDC_WAIT : IDC_ARROW));
}

void WindowSystem::PostQuit() {
  ::PostQuitMessage(0);
  // A menu's loop does not end on the quit request (Wine's even drops it): the menu is closed.
  ::EndMenu();
}

TopLevelWindow::TopLevelWindow(const std::string& caption, bool toolWindow) {
  // The static registers the class once, when the first window is made.
  static const ATOM windowClass = RegisterWindowClass();
  (void)windowClass;
  // The window gets this object's address as its creation parameter, so the object must not move
  // while the window lives. Without WS_VISIBLE it starts hidden.
  HWND window = ::CreateWindowExW(
      toolWindow ? WS_EX_TOOLWINDOW : 0, kWindowClass, Wide(caption).c_str(), WS_OVERLAPPEDWINDOW,
      CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  // A failed creation leaves the handle 0, which callers can test and which makes the destructor
  // do nothing.
  m_handle = reinterpret_cast<NativeHandle>(window);
  if (window != nullptr) CountWindow();
}

TopLevelWindow::~TopLevelWindow() {
  if (m_handle == 0) return;
  // The user data is cleared before DestroyWindow, so that the messages sent during destruction no
  // longer lead to an object that is going away. Windows lets only the creating thread destroy a
  // window.
  HWND window = AsWindow(m_handle);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  ::DestroyWindow(window);
}

std::intptr_t TopLevelWindow::Dispatch(unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) noexcept {
  try {
    std::intptr_t result = 0;
    // The result counts only when the handler returns true. With no handler, a false return or an
    // exception, the message still gets its default processing below.
    if (m_handler && m_handler(message, wParam, lParam, result)) return result;
  } catch (...) {
    // Handlers route their errors to the application; nothing may cross the system's callback.
  }
  return ::DefWindowProcW(AsWindow(m_handle), message, wParam, lParam);
}

}  // namespace launchor::win32
