#pragma once

#include <windows.h>

// Scaling by the DPI of a window. The per-monitor functions came after Windows 7: they are looked
// up at run time, and the system-wide DPI stands in where they are missing.
namespace launchor::win32 {

inline int ScaleByDpi(int value, UINT dpi) { return ::MulDiv(value, static_cast<int>(dpi), 96); }
// From device pixels back to design pixels, rounded to the nearest.
inline int UnscaleByDpi(int value, UINT dpi) { return ::MulDiv(value, 96, static_cast<int>(dpi)); }
// From device pixels back to design pixels, rounded up so that a measured text keeps its room.
inline int UnscaleByDpiUp(int value, UINT dpi) {
  return (value * 96 + static_cast<int>(dpi) - 1) / static_cast<int>(dpi);
}

UINT WindowDpi(HWND window);
// The system's message font at the DPI.
LOGFONTW MessageFont(UINT dpi);
// The window rectangle around a client rectangle at the DPI.
void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);
// An icon of the resource file drawn for the size, not stretched; the caller owns it.
HICON LoadSizedIcon(int resource, int size);

}  // namespace launchor::win32
