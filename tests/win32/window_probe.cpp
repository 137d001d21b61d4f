// The window probe: a program with one top-level window, for the tests of where Launchor puts a
// started program's window. It shows the window with the show command it was started with, so a
// minimized or maximized start shows through. The words of its command line:
//   title=NAME      the window's title (one word; "window probe" when not given)
//   move=X,Y,W,H    moves the window once to that screen rectangle 200 ms after showing it, as a
//                   program that puts its window back where it saved it right after showing it
//   anysize         opens its window at the size its start gives, as it does its place (else
//                   400 x 300)
//   nowindow        opens no window at all and only lives a while (3 s unless life= says)
//   life=N          ends by itself after N milliseconds (else it runs until its window closes)
//   busy=N          answers nothing for N milliseconds right after showing its window, as a
//                   program that goes on loading once its window shows
//   splash=N        shows a splash screen first, a window without a caption or a frame, for N
//                   milliseconds, and its window after it
//   nocaption       its window has no caption and no frame, as a splash screen or a widget
//   refuseclose     keeps its window open when asked to close it, as a program that asks whether
//                   to save; it ends only by life= or when it is ended
//   askclose        asks "Save changes?" when asked to close, in a box (Yes, No, Cancel) owned by
//                   its window, in the middle of the screen: Yes or No closes the window, Cancel
//                   keeps it open
// It appends its records to the file named by LAUNCHOR_WINDOW_PROBE_LOG (window_probe.log beside
// it when unset), one line each, times in milliseconds of the system time:
//   start PID TIME           opened PID HWND LEFT TOP RIGHT BOTTOM (its place as it opened, in
//   workspace coordinates)   shown PID HWND TIME           moved PID HWND TIME           end PID
//   TIME                     splash PID HWND TIME          refused PID HWND TIME
//   asked PID HWND TIME (its question shows)
// Its window answers kPlacementQuery with its placement as it reads it itself (window_probe.hpp).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "win32/probe_log.hpp"
#include "win32/window_probe.hpp"
#include "win32/wide_text.hpp"

namespace {

using launchor::testing::ProbeNow;
using launchor::testing::Utf8;

constexpr UINT_PTR kMoveTimer = 1;
constexpr UINT_PTR kLifeTimer = 2;
constexpr UINT kMoveAfterMilliseconds = 200;
constexpr DWORD kWindowlessLife = 3000;

void Record(const std::string& text) {
  launchor::testing::AppendRecord(
      launchor::testing::ProbeLogPath(L"LAUNCHOR_WINDOW_PROBE_LOG", L"window_probe.log"),
      text + "\n");
}

const std::string& Pid() {
  static const std::string pid = std::to_string(::GetCurrentProcessId());
  return pid;
}

// The command line behind the program's own path.
std::wstring Arguments() {
  const std::wstring line = ::GetCommandLineW();
  const std::size_t end = !line.empty() && line[0] == L'"' ? line.find(L'"', 1) : line.find(L' ');
  return end == std::wstring::npos ? std::wstring() : line.substr(end + 1);
}

// The value of a "key=value" word; empty when the word is not there.
std::wstring ValueOf(const std::wstring& arguments, const std::wstring& key) {
  std::size_t at = arguments.find(key + L"=");
  while (at != std::wstring::npos && at > 0 && arguments[at - 1] != L' ') {
    at = arguments.find(key + L"=", at + 1);
  }
  if (at == std::wstring::npos) return {};
  const std::size_t from = at + key.size() + 1;
  return arguments.substr(from, arguments.find(L' ', from) - from);
}

bool HasWord(const std::wstring& arguments, const std::wstring& word) {
  return (L" " + arguments + L" ").find(L" " + word + L" ") != std::wstring::npos;
}

struct Probe {
  bool move = false;
  RECT moveTo{};
  bool refuseClose = false;
  bool askClose = false;
};

std::string WindowText(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }

// A splash screen: a small window without a caption or a frame, shown for a while as the
// program loads, its messages served meanwhile.
void ShowSplash(HINSTANCE instance, DWORD milliseconds) {
  WNDCLASSW splashClass{};
  splashClass.lpfnWndProc = ::DefWindowProcW;
  splashClass.hInstance = instance;
  splashClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
  splashClass.lpszClassName = L"LaunchorWindowProbeSplash";
  ::RegisterClassW(&splashClass);
  HWND splash = ::CreateWindowExW(0, splashClass.lpszClassName, L"splash", WS_POPUP, 300, 200, 320,
                                  180, nullptr, nullptr, instance, nullptr);
  if (splash == nullptr) return;
  ::ShowWindow(splash, SW_SHOWNORMAL);
  ::UpdateWindow(splash);
  Record("splash " + Pid() + " " + WindowText(splash) + " " + ProbeNow());
  const DWORD until = ::GetTickCount() + milliseconds;
  for (DWORD now = ::GetTickCount(); static_cast<LONG>(until - now) > 0; now = ::GetTickCount()) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, until - now, QS_ALLINPUT);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  }
  ::DestroyWindow(splash);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* probe = reinterpret_cast<Probe*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_TIMER:
      ::KillTimer(window, wParam);
      if (wParam == kLifeTimer) {
        ::DestroyWindow(window);
      } else if (wParam == kMoveTimer && probe != nullptr) {
        const RECT& to = probe->moveTo;
        ::SetWindowPos(window, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        Record("moved " + Pid() + " " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + " " +
               ProbeNow());
      }
      return 0;
    case WM_CLOSE:
      if (probe != nullptr && probe->refuseClose) {
        Record("refused " + Pid() + " " + WindowText(window) + " " + ProbeNow());
        return 0;
      }
      if (probe != nullptr && probe->askClose) {
        Record("asked " + Pid() + " " + WindowText(window) + " " + ProbeNow());
        if (::MessageBoxW(window, L"Save changes?", L"window probe", MB_YESNOCANCEL) == IDCANCEL) {
          return 0;
        }
      }
      return ::DefWindowProcW(window, message, wParam, lParam);
    case launchor::testing::kPlacementQuery: {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof(placement);
      if (!::GetWindowPlacement(window, &placement)) return 0;
      return launchor::testing::PlacementAnswer(placement, wParam);
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  const std::wstring arguments = Arguments();
  Record("start " + Pid() + " " + ProbeNow());
  const std::wstring life = ValueOf(arguments, L"life");
  const DWORD lifeMilliseconds = life.empty() ? 0 : std::wcstoul(life.c_str(), nullptr, 10);
  if (HasWord(arguments, L"nowindow")) {
    ::Sleep(lifeMilliseconds != 0 ? lifeMilliseconds : kWindowlessLife);
    Record("end " + Pid() + " " + ProbeNow());
    return 0;
  }

  Probe probe;
  const std::wstring move = ValueOf(arguments, L"move");
  int x = 0, y = 0, width = 0, height = 0;
  probe.move =
      !move.empty() && std::swscanf(move.c_str(), L"%d,%d,%d,%d", &x, &y, &width, &height) == 4;
  probe.moveTo = {x, y, x + width, y + height};
  probe.refuseClose = HasWord(arguments, L"refuseclose");
  probe.askClose = HasWord(arguments, L"askclose");
  const std::wstring splash = ValueOf(arguments, L"splash");
  if (!splash.empty()) ShowSplash(instance, std::wcstoul(splash.c_str(), nullptr, 10));

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"LaunchorWindowProbe";  // kWindowProbeClass
  ::RegisterClassW(&windowClass);
  std::wstring title = ValueOf(arguments, L"title");
  if (title.empty()) title = L"window probe";
  const bool anySize = HasWord(arguments, L"anysize");
  // A window without a caption takes no default place from the system: it opens at 100, 100.
  const bool noCaption = HasWord(arguments, L"nocaption");
  const int corner = noCaption ? 100 : CW_USEDEFAULT;
  const int openWidth = anySize && !noCaption ? CW_USEDEFAULT : 400;
  const int openHeight = anySize && !noCaption ? CW_USEDEFAULT : 300;
  HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, title.c_str(),
                                  noCaption ? WS_POPUP : WS_OVERLAPPEDWINDOW, corner, corner,
                                  openWidth, openHeight, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    Record("failed " + Pid() + " " + std::to_string(::GetLastError()));
    return 1;
  }
  WINDOWPLACEMENT opened{};
  opened.length = sizeof(opened);
  ::GetWindowPlacement(window, &opened);
  const RECT& at = opened.rcNormalPosition;
  Record("opened " + Pid() + " " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + " " +
         std::to_string(at.left) + " " + std::to_string(at.top) + " " + std::to_string(at.right) +
         " " + std::to_string(at.bottom));
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&probe));
  ::ShowWindow(window, showCommand);
  ::UpdateWindow(window);
  Record("shown " + Pid() + " " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + " " +
         ProbeNow() + " " + Utf8(title));
  const std::wstring busy = ValueOf(arguments, L"busy");
  if (!busy.empty()) ::Sleep(std::wcstoul(busy.c_str(), nullptr, 10));
  if (probe.move) ::SetTimer(window, kMoveTimer, kMoveAfterMilliseconds, nullptr);
  if (lifeMilliseconds != 0) ::SetTimer(window, kLifeTimer, lifeMilliseconds, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  Record("end " + Pid() + " " + ProbeNow());
  return 0;
}
