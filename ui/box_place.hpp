#pragma once

#include <vector>

#include "platform/services.hpp"

namespace launchor {

// Where a box of the given rectangle goes so that it covers none of the windows to keep clear:
// where it stands when it covers none, else the first place beside one of them or in a corner of
// a work area that covers none, else the one that covers the least. All in screen coordinates;
// the box keeps its size and stays inside a work area where it fits.
PixelRect PlaceClearOf(const PixelRect& box, const std::vector<PixelRect>& workAreas,
                       const std::vector<PixelRect>& keepClear);

}  // namespace launchor
