#pragma once

#include <windows.h>

namespace launchor::win32 {

// The object a window procedure serves: handed to CreateWindowEx as its creation parameter,
// kept in the window's user data from WM_NCCREATE on; null before that and after it is cleared.
template <class Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

// A window class of the program's own with the usual cursor and dialog-coloured background.
inline ATOM RegisterOwnClass(const char* name, WNDPROC procedure, HICON icon = nullptr) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ::GetModuleHandleA(nullptr);
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hIcon = icon;
  windowClass.lpszClassName = name;
  return ::RegisterClassA(&windowClass);
}

}  // namespace launchor::win32
