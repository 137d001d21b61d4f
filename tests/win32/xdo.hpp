#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace launchor::testing {

// Real pointer and keyboard input on the tests' X display: xdotool, run for the test by the
// agent that the Wine environment starts (LAUNCHOR_XDO names its request folder). Gives
// xdotool's output, or nothing when it failed or did not answer by the deadline.
bool XdoAvailable();
std::optional<std::string> Xdo(const std::vector<std::string>& arguments, DWORD deadlineMs = 30000);

// The notification-area window of Wine's shell, as X shows it: its place on the screen, or
// nothing when no icon is shown.
std::optional<RECT> TrayArea();

}  // namespace launchor::testing
