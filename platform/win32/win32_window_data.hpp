#pragma once

#include <windows.h>

namespace launchor::win32 {

// The object a window procedure serves: handed to CreateWindowEx as its creation parameter,
// kept in the window's user data from WM_NCCREATE on; null before that and after it is cleared.
template <class Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A window class of the program's own (a Unicode window: its text messages carry UTF-16) with the
// usual cursor and dialog-coloured background.
inline ATOM RegisterOwnClass(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hIcon = icon;
  windowClass.lpszClassName = name;
  return ::RegisterClassW(&windowClass);
}

}  // namespace launchor::win32
