#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace launchor::testing {

// The window class of dialogs and message boxes.
inline constexpr char kDialogClass[] = "#32770";

// A message box as a user sees it.
struct SeenBox {
  std::string caption;
  std::string text;
  std::string icon;  // "exclamation", "stop", "question", "information" or ""
  std::vector<std::pair<int, std::string>> buttons;  // identifier and text
};

// Watches for the next message boxes of this process from a thread of its own: reads each, runs
// a check while it is open, and answers it with a button, until it has seen as many as asked or
// the deadline passed.
class BoxWatcher {
 public:
  explicit BoxWatcher(int answer, int count = 1, std::function<void()> whileOpen = {},
                      DWORD deadlineMs = 60000, DWORD process = ::GetCurrentProcessId());
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  // Waits for the watcher to finish and gives the boxes it saw, in order.
  const std::vector<SeenBox>& Results();
  // The last box seen; nothing when no box appeared before the deadline.
  std::optional<SeenBox> Result();

 private:
  void Run(int answer, int count, std::function<void()> whileOpen, DWORD deadlineMs, DWORD process);
  std::vector<SeenBox> m_seen;
  std::thread m_thread;  // last: it starts once everything it uses is made
};

// Polls a condition until it holds or the deadline passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD deadlineMs = 60000, DWORD pollMs = 20);

// The top-level window of a process with the given class and title, or null.
HWND FindProcessWindow(DWORD process, const std::string& windowClass, const std::string& title);
// A visible top-level window of a process with the given class, or null.
HWND FindVisibleWindow(DWORD process, const std::string& windowClass);

// The window's text in UTF-8.
std::string WindowText(HWND window);
std::string ClassOf(HWND window);

}  // namespace launchor::testing
