#include "launch/window_capture.hpp"

#include "launch/entry_syntax.hpp"
#include "platform/format.hpp"

namespace launchor {

std::vector<CapturedWindow> WindowsToCapture(IDesktop& desktop) {
  const std::uint32_t own = desktop.OwnProcessId();
  std::vector<CapturedWindow> captured;
  const std::vector<FolderWindow> folders = desktop.FolderWindows();
  for (const DesktopWindow& window : desktop.VisibleWindows()) {
    WindowFacts facts;
    if (window.processId == own || !desktop.Describe(window.window, facts) || facts.toolWindow ||
        facts.owned || !PlaceModifierHolds(facts.placement.normal) ||
        desktop.Cloaked(window.window)) {
      continue;
    }
    std::string program = desktop.ProcessExecutable(window.processId);
    if (program.empty()) continue;
    // An Explorer window opens again at the folder it shows: Explorer started bare would open
    // its own first folder.
    for (const FolderWindow& folder : folders) {
      if (folder.window == window.window && !folder.folder.empty()) program = folder.folder;
    }
    captured.push_back({std::move(program), desktop.WindowTitle(window.window), facts.placement});
  }
  return captured;
}

std::string CapturedEntry(const CapturedWindow& window) {
  std::string line = window.program + " " + PlaceModifier(window.placement.normal);
  if (window.placement.show == WindowShow::Minimized) line += " [MIN]";
  if (window.placement.show == WindowShow::Maximized) line += " [MAX]";
  // A captured group is a picture of the desktop: run again, it puts the windows back rather
  // than doubling them.
  line += " [REUSE]";
  return line;
}

std::string PlaceText(const PixelRect& place) {
  return Format("%d, %d  %d x %d", {place.left, place.top, place.Width(), place.Height()});
}

std::string ShowText(WindowShow show) {
  switch (show) {
    case WindowShow::Minimized:
      return "Minimized";
    case WindowShow::Maximized:
      return "Maximized";
    case WindowShow::Normal:
      break;
  }
  return "Normal";
}

}  // namespace launchor
