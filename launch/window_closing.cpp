#include "launch/window_closing.hpp"

#include <algorithm>

#include "launch/entry_image.hpp"
#include "launch/running_windows.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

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

// A request is open while the process it awaits runs, or else while its window shows.
bool Open(IDesktop& desktop, const std::vector<DesktopWindow>& shown, const CloseRequest& request) {
  return request.delivered && request.process != 0 ? desktop.ProcessAlive(request.process)
                                                   : Shows(shown, request.window);
}

}  // namespace

std::vector<DesktopWindow> EntryWindows(IDesktop& desktop, std::string_view line, bool& program) {
  std::vector<DesktopWindow> found;
  const std::string target = EntryImageKey(line);
  program = IsProgramFile(target);
  const std::string_view path = WithoutTrailingDelimiters(target);
  if (!program && !path.empty() && target != kSubstitutionImageKey && !IsWebAddress(target)) {
    // A folder's windows, where the desktop tells which they are.
    const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
    const std::string wanted(path);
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
    if (!found.empty()) return found;
  }
  for (const RunningWindow& window :
       program ? ProgramWindows(desktop, target) : DocumentWindows(desktop, target)) {
    found.push_back(window.shown);
  }
  return found;
}

std::vector<CloseRequest> AskToCloseGroup(IDesktop& desktop,
                                          const std::vector<std::string>& lines) {
  std::vector<CloseRequest> requests;
  const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    bool program = false;
    const std::vector<DesktopWindow> windows = EntryWindows(desktop, lines[line], program);
    for (const DesktopWindow& window : windows) {
      bool asked = false;
      for (const CloseRequest& request : requests) asked = asked || request.window == window.window;
      if (asked) continue;
      // The shell's process holds its desktop's window too, and never ends.
      bool awaited = program;
      WindowFacts facts;
      for (const DesktopWindow& other : shown) {
        if (other.processId == window.processId && !desktop.Describe(other.window, facts)) {
          awaited = false;
        }
      }
      requests.push_back(
          {line, window.window, awaited ? window.processId : 0, desktop.AskToClose(window.window)});
    }
  }
  return requests;
}

bool ClosingDone(IDesktop& desktop, const std::vector<CloseRequest>& requests) {
  const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
  for (const CloseRequest& request : requests) {
    if (request.delivered && Open(desktop, shown, request)) return false;
  }
  return true;
}

std::vector<std::string> StillOpen(IDesktop& desktop, const std::vector<std::string>& lines,
                                   const std::vector<CloseRequest>& requests) {
  std::vector<std::string> entries;
  const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
  for (const CloseRequest& request : requests) {
    if (!Open(desktop, shown, request)) continue;
    // Named as a person reads the entry: the file or folder it opens.
    const std::string target = EntryImageKey(lines[request.line]);
    std::string entry = ExtractFileName(WithoutTrailingDelimiters(target));
    if (entry.empty()) entry = target;
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
  }
  return entries;
}

}  // namespace launchor
