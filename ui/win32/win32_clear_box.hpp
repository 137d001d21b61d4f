#pragma once

#include <windows.h>

#include <vector>

#include "platform/services.hpp"

namespace launchor::win32 {

// MessageBoxW, with two things the system's box does not offer: placed, as it shows, where it
// covers none of the rectangles to keep clear (screen coordinates) where there is room; and,
// when noKeyAnswer, answered by a click or Escape only, Enter and the space bar doing nothing in
// it. Both need the box's owner, which holds the watch while the box is open: without one the
// box is the system's own.
int ShowBoxClearOf(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags,
                   const std::vector<PixelRect>& keepClear, bool noKeyAnswer);

}  // namespace launchor::win32
