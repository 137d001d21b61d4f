#pragma once

#include <windows.h>

#include "platform/services.hpp"

namespace launchor::win32 {

// A window the layers above keep as a number, as the system's handle again.
inline HWND AsWindow(NativeHandle handle) { return reinterpret_cast<HWND>(handle); }

}  // namespace launchor::win32
