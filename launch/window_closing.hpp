#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/running_windows.hpp"
#include "platform/desktop.hpp"

// Closing a group: the windows its entries open are asked to close, as their close boxes ask and
// as Task Manager's "End task" does, never ended by force; and what the closing waits for then.
namespace launchor {

// One window asked to close for an entry of the group.
struct CloseRequest {
  std::size_t line = 0;  // the entry's, among the group's lines
  DesktopWindow window{};
  // The program's process, held for the wait so that its number, given to another process once
  // it has ended, cannot pass for it; 0 when the window's going is enough: a document's or a
  // folder's window, whose program may hold others, and the windows of the shell's own process
  // (Explorer), which never ends.
  NativeHandle process = 0;
  // The request reached the window; the system keeps it from an elevated program's windows
  // while this program is not elevated.
  bool delivered = false;
  // The windows of its process that showed before anything was asked: a question is one shown
  // since.
  std::vector<NativeHandle> shownBefore{};
};

// A window of the group's that is never asked, left to its user: a console's, whose close request
// ends the programs in it unasked, and an Explorer window with a tab of a folder that is not the
// group's, which would close with it.
struct LeftWindow {
  std::size_t line = 0;
  DesktopWindow window{};
};

// The windows that the entry line's target opened, as found now, front first:
//   - a program file: every window of the program (ProgramWindows), and program is set;
//   - a folder: its Explorer windows, where the desktop tells which folder each shows;
//   - a document: the windows that show it (DocumentWindows);
//   - a web address, a drive substitution: none.
// Never one of this program's own or the shell's, nor a cloaked one.
// The target is expanded and made whole by the run's paths when they are given, as it starts.
std::vector<DesktopWindow> EntryWindows(IDesktop& desktop, std::string_view line, bool& program,
                                        const TargetPaths* paths = nullptr);

// The closing of a group's windows, from the requests to what is still open once it is over.
class WindowClosing {
 public:
  // Asks each window that the group's entry lines opened to close, once, and returns at once;
  // each request is its entry's, the first that found the window.
  WindowClosing(IDesktop& desktop, std::vector<std::string> lines,
                const TargetPaths* paths = nullptr);
  ~WindowClosing();
  WindowClosing(const WindowClosing&) = delete;
  WindowClosing& operator=(const WindowClosing&) = delete;

  const std::vector<CloseRequest>& Requests() const { return m_requests; }
  const std::vector<LeftWindow>& Left() const { return m_left; }

  // Every request that reached its window is done: its process has ended, or its window is gone.
  bool Done();
  // A program answers a request with a question (a window shown since, owned by the window
  // asked, or that window disabled) and the question still stands: each question is brought to
  // the front when it is first seen.
  bool QuestionStands();
  // The names of the entries with a window or a program still open (a request that did not
  // reach its window among them), each once, in the group's order: the file or folder each opens.
  std::vector<std::string> StillOpen();
  // The names of the entries whose windows, left to their user, still show.
  std::vector<std::string> LeftOpen();
  // Where the windows of the programs that StillOpen and LeftOpen name show, in screen
  // coordinates: what a box that names them keeps clear of.
  std::vector<PixelRect> NamedWindows();

 private:
  bool Open(const std::vector<DesktopWindow>& shown, const CloseRequest& request);
  NativeHandle QuestionOf(const std::vector<DesktopWindow>& shown, const CloseRequest& request);
  bool OwnedBy(NativeHandle window, NativeHandle owner);
  bool AllTabsOfTheGroup(NativeHandle window);

  IDesktop& m_desktop;
  std::vector<std::string> m_lines;
  const TargetPaths* m_paths;
  std::vector<CloseRequest> m_requests;
  std::vector<LeftWindow> m_left;
  std::vector<NativeHandle> m_questionsSeen;
  // The shell's list of Explorer tabs, asked once, when an Explorer window is met.
  std::optional<std::vector<FolderWindow>> m_tabs;
};

}  // namespace launchor
