#pragma once

#include <string>
#include <vector>

#include "platform/desktop.hpp"

// The desktop as it stands, made into entries that open it again.
namespace launchor {

// A window of another program as a capture finds it.
struct CapturedWindow {
  // The program's full path; for an Explorer window that tells its folder, the folder.
  std::string program;
  std::string title;
  WindowPlacement placement;
};

// The windows that may be an entry's (running_windows.hpp), front first: none of any Launchor, none
// whose program cannot be told or whose place an entry cannot hold.
std::vector<CapturedWindow> WindowsToCapture(IDesktop& desktop);

// The entry line that puts the window back where it is: its program's running window, or the
// program started anew when none runs ([REUSE]).
std::string CapturedEntry(const CapturedWindow& window);

// The place and the show as the capture dialog lists them: "10, 20  800 x 600", "Maximized".
std::string PlaceText(const PixelRect& place);
std::string ShowText(WindowShow show);

}  // namespace launchor
