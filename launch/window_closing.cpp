#include "launch/window_closing.hpp"

#include <algorithm>

#include "launch/entry_image.hpp"
#include "launch/running_windows.hpp"
#include "platform/text.hpp"

namespace launchor {

namespace {

// A character that ends a file name's part in a caption: a blank, one Windows keeps out of file
// names, or a bracket that captions put around a name.
bool EndsName(char c) {
  return static_cast<unsigned char>(c) <= 32 ||
         std::string_view("\\/:*?\"<>|()[]").find(c) != std::string_view::npos;
}

std::string_view WithoutTrailingDelimiters(std::string_view path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return path;
}

bool Shows(const std::vector<DesktopWindow>& shown, NativeHandle window) {
  return std::ranges::find(shown, window, &DesktopWindow::window) != shown.end();
}

// The Explorer windows that show the folder, where the desktop tells.
std::vector<DesktopWindow> FolderWindowsOf(IDesktop& desktop, std::string_view folder) {
  std::vector<DesktopWindow> found;
  const std::vector<FolderWindow> folders = desktop.FolderWindows();
  if (folders.empty()) return found;
  const std::string wanted(WithoutTrailingDelimiters(folder));
  const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
  for (const FolderWindow& candidate : folders) {
    if (!desktop.SamePath(std::string(WithoutTrailingDelimiters(candidate.folder)), wanted)) {
      continue;
    }
    const auto window = std::ranges::find(shown, candidate.window, &DesktopWindow::window);
    WindowFacts facts;
    if (window == shown.end() || window->processId == desktop.OwnProcessId() ||
        !desktop.Describe(window->window, facts) || desktop.Cloaked(window->window)) {
      continue;
    }
    found.push_back(*window);
  }
  return found;
}

// The process also holds a window of the shell's own: it is the shell, and never ends.
bool HoldsShell(IDesktop& desktop, std::uint32_t process) {
  WindowFacts facts;
  return std::ranges::any_of(desktop.VisibleWindows(), [&](const DesktopWindow& window) {
    return window.processId == process && !desktop.Describe(window.window, facts);
  });
}

}  // namespace

bool CaptionNamesFile(std::string_view caption, std::string_view fileName) {
  if (fileName.empty()) return false;
  for (std::size_t at = 0; at + fileName.size() <= caption.size(); ++at) {
    const std::size_t end = at + fileName.size();
    if ((at == 0 || EndsName(caption[at - 1])) &&
        (end == caption.size() || EndsName(caption[end])) &&
        SameText(caption.substr(at, fileName.size()), fileName)) {
      return true;
    }
  }
  return false;
}

std::vector<DesktopWindow> EntryWindows(IDesktop& desktop, std::string_view line, bool& program) {
  std::vector<DesktopWindow> found;
  const std::string target = EntryImageKey(line);
  program = IsProgramFile(target);
  if (program) {
    for (const RunningWindow& window : ProgramWindows(desktop, target)) {
      found.push_back(window.shown);
    }
    return found;
  }
  if (target.empty() || target == kSubstitutionImageKey || IsWebAddress(target)) return found;
  found = FolderWindowsOf(desktop, target);
  if (!found.empty()) return found;
  const std::string opener = desktop.ProgramFor(target);
  if (opener.empty()) return found;
  const std::string fileName = ExtractFileName(WithoutTrailingDelimiters(target));
  for (const RunningWindow& window : ProgramWindows(desktop, opener)) {
    if (CaptionNamesFile(desktop.WindowTitle(window.shown.window), fileName)) {
      found.push_back(window.shown);
    }
  }
  return found;
}

std::vector<CloseRequest> AskToCloseGroup(IDesktop& desktop,
                                          const std::vector<std::string>& lines) {
  std::vector<CloseRequest> requests;
  for (const std::string& line : lines) {
    bool program = false;
    const std::vector<DesktopWindow> windows = EntryWindows(desktop, line, program);
    // Named as a person reads the entry: the file or folder it opens.
    const std::string target = EntryImageKey(line);
    std::string entry = ExtractFileName(WithoutTrailingDelimiters(target));
    if (entry.empty()) entry = target;
    for (const DesktopWindow& window : windows) {
      if (std::ranges::find(requests, window.window, &CloseRequest::window) != requests.end()) {
        continue;
      }
      const bool waitsForProcess = program && !HoldsShell(desktop, window.processId);
      requests.push_back({entry, window.window, waitsForProcess ? window.processId : 0,
                          desktop.AskToClose(window.window)});
    }
  }
  return requests;
}

bool ClosingDone(IDesktop& desktop, const std::vector<CloseRequest>& requests) {
  const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
  return std::ranges::none_of(requests, [&](const CloseRequest& request) {
    if (!request.delivered) return false;
    return request.process != 0 ? desktop.ProcessAlive(request.process)
                                : Shows(shown, request.window);
  });
}

std::vector<std::string> StillOpen(IDesktop& desktop, const std::vector<CloseRequest>& requests) {
  std::vector<std::string> entries;
  const std::vector<DesktopWindow> shown = desktop.VisibleWindows();
  for (const CloseRequest& request : requests) {
    const bool open = request.delivered && request.process != 0
                          ? desktop.ProcessAlive(request.process)
                          : Shows(shown, request.window);
    if (open && std::ranges::find(entries, request.entry) == entries.end()) {
      entries.push_back(request.entry);
    }
  }
  return entries;
}

}  // namespace launchor
