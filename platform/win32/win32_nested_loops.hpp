#pragma once

#include <windows.h>

#include <optional>

namespace launchor::win32 {

// A message sent from another thread (Wine's tray notifications, a close request, a second
// start's call) is handled inside whatever wait this thread is in when it comes: the message
// loop's, a box's, a menu's. That wait goes on once the handler returns, and a wait in
// GetMessage returns only for a posted message. When the handler ran a message loop of its own
// (a box, a menu, a pause), that loop took every posted message, the one the interrupted wait
// needed among them: a box answered meanwhile posts its loop one message to end on. Without
// another message that box stays open, hidden, and its forms disabled, until the next input.
//
// So every loop the program runs counts itself here, and the window procedures handle such a
// message in a SentMessageScope, which posts a message that wakes the interrupted wait when a
// loop ran meanwhile. The extra message costs that wait one more look at its state.
inline thread_local unsigned t_loopsRun = 0;

// Called by each message loop the program runs or asks the system for, before it takes messages.
inline void CountLoop() { ++t_loopsRun; }

// The top-level windows this thread made (the application's window, the forms, the notification
// icon's window): while it has any, its waits keep them answering. A thread that made none (a
// list-file or group run that has shown no box) has nothing to service. Asking the system
// instead (EnumThreadWindows) would connect the thread to the desktop, which under Wine costs a
// run that makes no window 5 MiB and tens of milliseconds.
inline thread_local unsigned t_windowsMade = 0;

inline void CountWindow() { ++t_windowsMade; }
inline bool MadeWindows() { return t_windowsMade != 0; }

// Dispatches every pending message. A quit request met among them is not dispatched but given
// back: the caller posts it again when its wait is over, so that the message loop ends on it.
inline std::optional<WPARAM> DispatchPending() {
  std::optional<WPARAM> quit;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    CountLoop();
    if (msg.message == WM_QUIT) {
      quit = msg.wParam;
      continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return quit;
}

class SentMessageScope {
 public:
  explicit SentMessageScope(HWND window)
      : m_window(window),
        m_loopsBefore(t_loopsRun),
        m_sent(::InSendMessageEx(nullptr) != ISMEX_NOSEND) {}
  ~SentMessageScope() {
    if (m_sent && t_loopsRun != m_loopsBefore) ::PostMessageW(m_window, WM_NULL, 0, 0);
  }
  SentMessageScope(const SentMessageScope&) = delete;
  SentMessageScope& operator=(const SentMessageScope&) = delete;

 private:
  HWND m_window;
  unsigned m_loopsBefore;
  bool m_sent;
};

}  // namespace launchor::win32
