#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "win32/watcher.hpp"
#include "win32/xdo.hpp"

// What a test of the program's keyboard shortcuts needs beside the program: another program's
// window that has the keyboard while the keys are pressed, and whether a combination is taken.
namespace launchor::testing {

inline constexpr wchar_t kHelperTitle[] = L"Launchor shortcut helper";

// Another program's window with the keyboard focus: a window of this process on a thread of its
// own that keeps its messages flowing, so that X's focus and keys are taken in as they come.
class HelperWindow {
 public:
  HelperWindow()
      : m_thread([this] {
          WNDCLASSW windowClass{};
          windowClass.lpfnWndProc = ::DefWindowProcW;
          windowClass.hInstance = ::GetModuleHandleW(nullptr);
          windowClass.lpszClassName = L"LaunchorShortcutHelper";
          ::RegisterClassW(&windowClass);
          HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, kHelperTitle,
                                          WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 400, 300, 200,
                                          nullptr, nullptr, windowClass.hInstance, nullptr);
          m_threadId = ::GetCurrentThreadId();
          m_window = window;
          MSG message;
          while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
          }
          ::DestroyWindow(window);
        }) {
    WaitUntil([this] { return m_window.load() != nullptr; });
  }
  ~HelperWindow() {
    ::PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
  }
  HelperWindow(const HelperWindow&) = delete;
  HelperWindow& operator=(const HelperWindow&) = delete;

  // Gives it the X keyboard focus, and presses the keys there.
  bool Press(const std::string& keys) const {
    return Xdo({"search", "--sync", "--name", "^Launchor shortcut helper$", "windowfocus", "--sync",
                "key", keys})
        .has_value();
  }

 private:
  std::atomic<HWND> m_window = nullptr;
  std::atomic<DWORD> m_threadId = 0;
  std::thread m_thread;
};

// Whether this process could take the combination now: not while the program holds it.
inline bool Free(UINT modifiers, UINT key) {
  if (::RegisterHotKey(nullptr, 0x7000, modifiers, key) == FALSE) return false;
  ::UnregisterHotKey(nullptr, 0x7000);
  return true;
}

}  // namespace launchor::testing
