#pragma once

#include <windows.h>

namespace launchor::win32 {

// An icon on a 32-bit bitmap of size by size pixels with the alpha a menu blends it by: the
// icon's own, or, for an icon without one, opaque where its mask is. Null when none can be made.
HBITMAP MenuPicture(HICON icon, int size);

}  // namespace launchor::win32
