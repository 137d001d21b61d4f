/*
 * Asks the windows that a group's entries opened to close, then tells how the closing stands. The
 * constructor does all the asking: it finds the windows of each line, sorts them into requests and
 * windows left alone, and holds a process where the program's end is what counts. The later
 * methods take a new list of visible windows at each call and set it against those records, which
 * stay as the constructor made them, so they can be called repeatedly while waiting. The
 * destructor gives the holds back, so the desktop must outlive the object.
 */
#include "launch/window_closing.hpp"

#include <algorithm>

#include "launch/entry_image.hpp"
#include "launch/running_windows.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

// Stops at one character, so a lone "\" stays, while "C:\" becomes "C:". Both sides of a folder
// comparison go through here before SamePath sees them.
std::string_view WithoutTrailingDelimiters(std::string_view path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return path;
}

bool Shows(const std::vector<DesktopWindow>& shown, NativeHandle window) {
  for (const DesktopWindow& candidate : shown) {
    if (candidate.window == window) return true;
  }
  return false;
}

bool Contains(const std::vector<NativeHandle>& windows, NativeHandle window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// An entry named as a person reads it: the file or folder it opens.
std::string EntryName(std::string_view line) {
  // Without the run's paths, unlike the search for windows. A target that yields no file name is
  // shown whole, so the name is not left blank by the extraction.
  const std::string target = EntryTarget(line, nullptr);
  std::string entry = ExtractFileName(WithoutTrailingDelimiters(target));
  return entry.empty() ? target : entry;
}

void AddOnce(std::vector<std::string>& names, std::string name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// How deep an owner's owner is looked for: questions of questions go no deeper.
constexpr int kOwnerDepth = 8;

}  // namespace

std::vector<DesktopWindow> EntryWindows(IDesktop& desktop, std::string_view line, bool& program,
                                        const TargetPaths* paths) {
  std::vector<DesktopWindow> found;
  const std::string target = EntryTarget(line, paths);
  // Set on every call, whatever the caller passed in.
  program = IsProgramFile(target);
  const std::string_view path = WithoutTrailingDelimiters(target);
  if (!program && !path.empty() && target != kSubstitutionImageKey && !IsWebAddress(target)) {
    // A folder's windows, where the desktop tells which they are.
    const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
    const std::string wanted(path);
    // A window with two tabs of the same folder is found twice here; the constructor's met test
    // drops the repeat.
    for (const FolderWindow& folder : desktop.FolderWindows()) {
      if (!desktop.SamePath(std::string(WithoutTrailingDelimiters(folder.folder)), wanted)) {
        continue;
      }
      for (const DesktopWindow& window : shown) {
        WindowFacts facts;
        if (window.window == folder.window && window.processId != desktop.OwnProcessId() &&
            desktop.Describe(window.window, facts) && !desktop.Cloaked(window.window)) {
          found.push_back(window);
        }
      }
    }
    // A folder with no window found here is still looked for below, as a document is.
    if (!found.empty()) return found;
  }
  for (const RunningWindow& window :
       program ? ProgramWindows(desktop, target) : DocumentWindows(desktop, target)) {
    found.push_back(window.shown);
  }
  return found;
}

WindowClosing::WindowClosing(IDesktop& desktop, std::vector<std::string> lines,
                             const TargetPaths* paths)
    : m_desktop(desktop), m_lines(std::move(lines)), m_paths(paths) {
  // Taken once, before the first request, so that a question raised by an early request cannot
  // pass for a window that later requests found already showing.
  const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
  for (std::size_t line = 0; line < m_lines.size(); ++line) {
    bool program = false;
    const std::vector<DesktopWindow> windows =
        EntryWindows(desktop, m_lines[line], program, m_paths);
    for (const DesktopWindow& window : windows) {
      bool met = false;
      // Windows already asked or left are passed over, so two lines that open the same program
      // send one request, credited to the earlier line.
      for (const CloseRequest& request : m_requests) met = met || request.window == window;
      for (const LeftWindow& left : m_left) met = met || left.window == window;
      WindowFacts facts;
      if (met || !desktop.Describe(window.window, facts)) continue;
      // The tabs are looked at only for an Explorer window, which keeps the shell's list from
      // being fetched for groups that meet none.
      if (facts.kind == WindowKind::Console ||
          (facts.kind == WindowKind::Explorer && !AllTabsOfTheGroup(window.window))) {
        m_left.push_back({line, window});
        continue;
      }
      CloseRequest request;
      request.line = line;
      request.window = window;
      // The shell's process holds its desktop's window too, and never ends.
      bool awaited = program;
      for (const DesktopWindow& other : shown) {
        if (other.processId != window.processId) continue;
        request.shownBefore.push_back(other.window);
        WindowFacts otherFacts;
        // One window of the process that cannot be described is enough to give up the hold; the
        // request then ends when its own window goes.
        if (!desktop.Describe(other.window, otherFacts)) awaited = false;
      }
      // Held before it is asked: a program that closes at once could end, and its number pass
      // to another, before the hold.
      if (awaited) request.process = desktop.HoldProcessOf(window.window);
      request.delivered = desktop.AskToClose(window.window);
      m_requests.push_back(std::move(request));
    }
  }
}

WindowClosing::~WindowClosing() {
  // Requests that share a process each took a hold of their own, so each gives one back.
  for (const CloseRequest& request : m_requests) {
    if (request.process != 0) m_desktop.ReleaseProcess(request.process);
  }
}

bool WindowClosing::AllTabsOfTheGroup(NativeHandle window) {
  // Even an empty answer is kept, so the shell is not asked again.
  if (!m_tabs) m_tabs = m_desktop.FolderWindows();
  bool any = false;
  for (const FolderWindow& tab : *m_tabs) {
    if (tab.window != window) continue;
    any = true;
    const std::string folder(WithoutTrailingDelimiters(tab.folder));
    bool ours = false;
    for (const std::string& line : m_lines) {
      const std::string target = EntryTarget(line, m_paths);
      ours = ours || (!folder.empty() && !IsProgramFile(target) && !IsWebAddress(target) &&
                      target != kSubstitutionImageKey &&
                      m_desktop.SamePath(std::string(WithoutTrailingDelimiters(target)), folder));
    }
    // One foreign tab settles it, and a tab that tells no folder counts as foreign.
    if (!ours) return false;
  }
  // A window whose tabs the shell does not tell may show anything.
  return any;
}

// A request is open while the process it holds runs, or else while its window shows.
bool WindowClosing::Open(const std::vector<DesktopWindow>& shown, const CloseRequest& request) {
  // A request that was not delivered is judged by its window even when a process is held, since
  // nothing has asked that process to end.
  return request.delivered && request.process != 0 ? !m_desktop.ProcessEnded(request.process)
                                                   : Shows(shown, request.window.window);
}

bool WindowClosing::Done() {
  const std::vector<DesktopWindow> shown = m_desktop.VisibleWindows();
  for (const CloseRequest& request : m_requests) {
    // Undelivered requests are passed over, or the wait would hang on windows that were never
    // asked. With no requests at all the closing is done.
    if (request.delivered && Open(shown, request)) return false;
  }
  return true;
}

bool WindowClosing::OwnedBy(NativeHandle window, NativeHandle owner) {
  // The first round reads the window's own owner, so a window does not count as owned by itself.
  // For a box owned by a dialog owned by the asked window, round one meets the dialog and round
  // two the match. The limit also ends a chain that loops.
  for (int depth = 0; depth < kOwnerDepth && window != 0; ++depth) {
    WindowFacts facts;
    if (!m_desktop.Describe(window, facts)) return false;
    if (facts.owner == owner) return true;
    window = facts.owner;
  }
  return false;
}

NativeHandle WindowClosing::QuestionOf(const std::vector<DesktopWindow>& shown,
                                       const CloseRequest& request) {
  WindowFacts asked;
  // A window that can no longer be described gives no question, even while its held process still
  // runs.
  if (!request.delivered || !Open(shown, request) ||
      !m_desktop.Describe(request.window.window, asked)) {
    return 0;
  }
  // Candidates by rank: a new window owned by the asked one wins at once; a new one without that
  // tie, then an owned one from before, serve only if the asked window is disabled.
  NativeHandle since = 0;
  NativeHandle ownedEarlier = 0;
  for (const DesktopWindow& window : shown) {
    if (window.processId != request.window.processId || window.window == request.window.window) {
      continue;
    }
    const bool owned = OwnedBy(window.window, request.window.window);
    if (Contains(request.shownBefore, window.window)) {
      if (owned && ownedEarlier == 0) ownedEarlier = window.window;
      continue;
    }
    if (owned) return window.window;
    if (since == 0) since = window.window;
  }
  // A program that asks in a window of no owner still disables the window it asks about; one
  // that stood disabled under a dialog of its own before the request asks there.
  if (!asked.enabled) {
    if (since != 0) return since;
    // With no new window and no earlier dialog, the disabled window itself is brought forward as
    // the place to look.
    return ownedEarlier != 0 ? ownedEarlier : request.window.window;
  }
  return 0;
}

bool WindowClosing::QuestionStands() {
  const std::vector<DesktopWindow> shown = m_desktop.VisibleWindows();
  bool stands = false;
  for (const CloseRequest& request : m_requests) {
    const NativeHandle question = QuestionOf(shown, request);
    // The loop goes on after a find, so questions of several programs are all brought forward, and
    // one shared by two requests of a program only once.
    if (question == 0) continue;
    stands = true;
    // Once: the user may turn to another window while it stands.
    if (!Contains(m_questionsSeen, question)) {
      m_questionsSeen.push_back(question);
      m_desktop.BringToFront(question);
    }
  }
  return stands;
}

std::vector<std::string> WindowClosing::StillOpen() {
  std::vector<std::string> entries;
  const std::vector<DesktopWindow> shown = m_desktop.VisibleWindows();
  for (const CloseRequest& request : m_requests) {
    // Unlike Done, this counts undelivered requests too, so Done can be true while names remain
    // here. Requests were made line by line, which gives the names the group's order.
    if (Open(shown, request)) AddOnce(entries, EntryName(m_lines[request.line]));
  }
  return entries;
}

std::vector<std::string> WindowClosing::LeftOpen() {
  std::vector<std::string> entries;
  const std::vector<DesktopWindow> shown = m_desktop.VisibleWindows();
  for (const LeftWindow& left : m_left) {
    if (Shows(shown, left.window.window)) AddOnce(entries, EntryName(m_lines[left.line]));
  }
  return entries;
}

std::vector<PixelRect> WindowClosing::NamedWindows() {
  const std::vector<DesktopWindow> shown = m_desktop.VisibleWindows();
  std::vector<std::uint32_t> named;
  for (const CloseRequest& request : m_requests) {
    if (Open(shown, request)) named.push_back(request.window.processId);
  }
  for (const LeftWindow& left : m_left) {
    if (Shows(shown, left.window.window)) named.push_back(left.window.processId);
  }
  std::vector<PixelRect> bounds;
  // Goes by process, not by asked window, so a program's dialogs and other windows are covered as
  // well. Windows without area are dropped, having nothing to keep clear of.
  for (const DesktopWindow& window : shown) {
    WindowFacts facts;
    if (std::find(named.begin(), named.end(), window.processId) != named.end() &&
        m_desktop.Describe(window.window, facts) && facts.bounds.Width() > 0 &&
        facts.bounds.Height() > 0) {
      bounds.push_back(facts.bounds);
    }
  }
  return bounds;
}

}  // namespace launchor
