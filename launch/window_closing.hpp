#pragma once

#include <cstdint>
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
  NativeHandle window = 0;
  // The program's process, which ends once its windows have closed; 0 when the window's going is
  // enough: a document's or a folder's window, whose program may hold others, and the windows of
  // the shell's own process (Explorer), which never ends.
  std::uint32_t process = 0;
  // The request reached the window; the system keeps it from an elevated program's windows
  // while this program is not elevated.
  bool delivered = false;
};

// The windows that the entry line's target opened, as found now, front first:
//   - a program file: every window of the program (ProgramWindows), and program is set;
//   - a folder: its Explorer windows, where the desktop tells which folder each shows;
//   - a document: the windows that show it (DocumentWindows);
//   - a web address, a drive substitution: none.
// Never one of this program's own or the shell's, nor a cloaked one.
std::vector<DesktopWindow> EntryWindows(IDesktop& desktop, std::string_view line, bool& program);

// Asks each window that the group's entry lines opened to close, once, and returns at once; each
// request is its entry's, the first that found the window.
std::vector<CloseRequest> AskToCloseGroup(IDesktop& desktop, const std::vector<std::string>& lines);

// Every request that reached its window is done: its process has ended, or its window is gone.
bool ClosingDone(IDesktop& desktop, const std::vector<CloseRequest>& requests);

// The names of the entries with a window or a program still open (a request that did not reach
// its window among them), each once, in the group's order: the file or folder each opens.
std::vector<std::string> StillOpen(IDesktop& desktop, const std::vector<std::string>& lines,
                                   const std::vector<CloseRequest>& requests);

}  // namespace launchor
