// The least a program in the tray can be: a hidden window with an icon in the notification
// area and a message loop, nothing else. The benchmark holds Launchor idle in the tray against
// it. It ends when its window is told to close, or after the seconds given (10 minutes when not
// given), and takes its icon down as it goes.
//   bare_tray.exe [SECONDS]
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>

namespace {

constexpr wchar_t kClass[] = L"BareTray";
constexpr UINT kTrayMessage = WM_APP;
constexpr UINT_PTR kTimeLimit = 1;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
    case WM_TIMER:
      ::DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const int seconds = __argc > 1 ? std::atoi(__argv[1]) : 600;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClass;
  if (::RegisterClassW(&windowClass) == 0) return 1;
  HWND window = ::CreateWindowExW(0, kClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                  instance, nullptr);
  if (window == nullptr) return 1;
  NOTIFYICONDATAW icon{};
  icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
  icon.hWnd = window;
  icon.uID = 1;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = kTrayMessage;
  icon.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
  ::lstrcpyW(icon.szTip, L"Bare tray");
  if (!::Shell_NotifyIconW(NIM_ADD, &icon)) return 1;
  ::SetTimer(window, kTimeLimit, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  ::Shell_NotifyIconW(NIM_DELETE, &icon);
  return 0;
}
