#include "ui/box_place.hpp"

#include <algorithm>
#include <cstdint>

namespace launchor {

namespace {

// The room left between a box and a window beside it.
constexpr std::int32_t kGap = 8;

std::int64_t Covered(const PixelRect& box, const std::vector<PixelRect>& keepClear) {
  std::int64_t covered = 0;
  for (const PixelRect& window : keepClear) covered += OverlapArea(box, window);
  return covered;
}

PixelRect At(const PixelRect& box, std::int32_t left, std::int32_t top) {
  return {left, top, left + box.Width(), top + box.Height()};
}

// Moved into the area as little as it takes; a box larger than the area from its top left.
PixelRect Inside(const PixelRect& box, const PixelRect& area) {
  const std::int32_t left = std::max(area.left, std::min(box.left, area.right - box.Width()));
  const std::int32_t top = std::max(area.top, std::min(box.top, area.bottom - box.Height()));
  return At(box, left, top);
}

}  // namespace

PixelRect PlaceClearOf(const PixelRect& box, const std::vector<PixelRect>& workAreas,
                       const std::vector<PixelRect>& keepClear) {
  std::vector<PixelRect> places = {box};
  for (const PixelRect& area : workAreas) {
    for (const PixelRect& window : keepClear) {
      places.push_back(Inside(At(box, window.right + kGap, box.top), area));
      places.push_back(Inside(At(box, window.left - kGap - box.Width(), box.top), area));
      places.push_back(Inside(At(box, box.left, window.bottom + kGap), area));
      places.push_back(Inside(At(box, box.left, window.top - kGap - box.Height()), area));
    }
    places.push_back(Inside(At(box, area.right, area.bottom), area));
    places.push_back(Inside(At(box, area.left, area.bottom), area));
    places.push_back(Inside(At(box, area.right, area.top), area));
    places.push_back(Inside(At(box, area.left, area.top), area));
  }
  const PixelRect* best = &places.front();
  std::int64_t least = Covered(*best, keepClear);
  for (const PixelRect& place : places) {
    if (least == 0) break;
    const std::int64_t covered = Covered(place, keepClear);
    if (covered < least) {
      best = &place;
      least = covered;
    }
  }
  return *best;
}

}  // namespace launchor
