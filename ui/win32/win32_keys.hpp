#pragma once

#include <windows.h>

#include "ui/keys.hpp"

namespace launchor::win32 {

// The program's keys as Windows numbers them (virtual-key codes), both ways.
Key KeyOfVirtualKey(WPARAM virtualKey);
// 0 for None and Other.
UINT VirtualKeyOf(Key key);

}  // namespace launchor::win32
