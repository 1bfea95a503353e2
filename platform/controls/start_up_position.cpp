#include "platform/controls/start_up_position.h"

#include <algorithm>

namespace vb {

namespace {

// The start of a span of `size` centred over [overStart, overStart + overSize), then moved into
// [areaStart, areaStart + areaSize); a span larger than the area starts where the area does.
int CentredSpan(int size, int overStart, int overSize, int areaStart, int areaSize) {
  const int centred = overStart + (overSize - size) / 2;
  const int last = areaStart + areaSize - size;
  return std::max(std::min(centred, last), areaStart);
}

}  // namespace

PixelRect CentredInside(int width, int height, const PixelRect& over, const PixelRect& area) {
  return {CentredSpan(width, over.left, over.width, area.left, area.width),
          CentredSpan(height, over.top, over.height, area.top, area.height), width, height};
}

}  // namespace vb
