/*
 * Finds windows of a given process, reads what a message box shows and answers it from a second
 * thread, so that a test can sit in a modal call on its own thread. A search hands its criteria to
 * EnumWindows in one struct, and a box is read by walking its child controls. The watcher's thread
 * polls for a visible dialog, records it, runs the check, posts the button's command and waits for
 * that box to go before it looks for the next. The recorded boxes have no lock: the accessors join
 * the thread before they read them.
 */
#include "win32/watcher.hpp"

#include "win32/wide_text.hpp"

namespace launchor::testing {

std::string WindowText(HWND window) {
  // The length leaves out the terminating null, so the buffer has one more place; the count really
  // copied then cuts it back. A text of 4 characters takes a buffer of 5 and ends at 4.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof(name));
  return name;
}

namespace {

struct Search {
  DWORD process;
  std::string windowClass;
  // Null accepts a window with any title.
  const std::string* title;
  bool visible;
  HWND found;
};

// The search comes by value: the callback works on this copy, which lives until EnumWindows
// returns.
HWND FindWindowOf(Search search) {
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == s->process && ClassOf(window) == s->windowClass &&
            (!s->visible || ::IsWindowVisible(window)) &&
            (s->title == nullptr || WindowText(window) == *s->title)) {
          s->found = window;
          // FALSE ends the enumeration, so the first match is the one returned.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The system icon a box shows. Wine hands each process handles of its own for the system
// icons, so a box of another process shows "other" for any icon it has.
std::string IconName(HICON icon) {
  if (icon == nullptr) return "";
  const std::pair<LPCSTR, const char*> known[] = {{IDI_EXCLAMATION, "exclamation"},
                                                  {IDI_HAND, "stop"},
                                                  {IDI_QUESTION, "question"},
                                                  {IDI_ASTERISK, "information"}};
  for (const auto& [id, name] : known) {
    if (icon == ::LoadIconA(nullptr, id)) return name;
  }
  return "other";
}

SeenBox ReadBox(HWND box) {
  SeenBox seen;
  seen.caption = WindowText(box);
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    const std::string type = ClassOf(child);
    const LONG style = ::GetWindowLongA(child, GWL_STYLE);
    // The type bits of a static control are one value and not single flags, hence the mask before
    // the comparison with SS_ICON.
    if (type == "Button") {
      seen.buttons.emplace_back(::GetDlgCtrlID(child), WindowText(child));
    } else if (type == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
      seen.icon = IconName(reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0)));
    } else if (type == "Static" && !WindowText(child).empty()) {
      seen.text = WindowText(child);
    }
  }
  return seen;
}

}  // namespace

HWND FindProcessWindow(DWORD process, const std::string& windowClass, const std::string& title) {
  return FindWindowOf({process, windowClass, &title, false, nullptr});
}

HWND FindVisibleWindow(DWORD process, const std::string& windowClass) {
  return FindWindowOf({process, windowClass, nullptr, true, nullptr});
}

bool WaitUntil(const std::function<bool()>& condition, DWORD deadlineMs, DWORD pollMs) {
  const DWORD start = ::GetTickCount();
  while (!condition()) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The condition is tested before the time, so it runs at least once.
    if (::GetTickCount() - start > deadlineMs) return false;
    ::Sleep(pollMs);
  }
  return true;
}

BoxWatcher::BoxWatcher(int answer, int count, std::function<void()> whileOpen, DWORD deadlineMs,
                       DWORD process)
    : m_thread(&BoxWatcher::Run, this, answer, count, std::move(whileOpen), deadlineMs, process) {}

BoxWatcher::~BoxWatcher() {
  if (m_thread.joinable()) m_thread.join();
}

const std::vector<SeenBox>& BoxWatcher::Results() {
  if (m_thread.joinable()) m_thread.join();
  return m_seen;
}

std::optional<SeenBox> BoxWatcher::Result() {
  const std::vector<SeenBox>& seen = Results();
  if (seen.empty()) return std::nullopt;
  return seen.back();
}

void BoxWatcher::Run(int answer, int count, std::function<void()> whileOpen, DWORD deadlineMs,
                     DWORD process) {
  const auto findBox = [process] { return FindVisibleWindow(process, kDialogClass); };
  for (int i = 0; i < count; ++i) {
    // The deadline starts anew for each box. When it passes, the boxes recorded so far remain as
    // the result.
    HWND box = nullptr;
    // The box's text and buttons are in place once it is visible with its buttons made.
    if (!WaitUntil([&] { return (box = findBox()) != nullptr && !ReadBox(box).buttons.empty(); },
                   deadlineMs)) {
      return;
    }
    m_seen.push_back(ReadBox(box));
    if (whileOpen) whileOpen();
    HWND button = ::GetDlgItem(box, answer);
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    // Without this wait the next round could find the same box still open and record it twice.
    WaitUntil([&] { return !::IsWindow(box); }, deadlineMs);
  }
}

}  // namespace launchor::testing
