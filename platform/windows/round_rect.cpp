#include <algorithm>
#include <cmath>

#include "platform/windows/region_store.h"

namespace win {
namespace {

// Horizontal span [from, to) of row y: a pixel is inside when its centre is inside the shape,
// which keeps the region symmetric and the quarter ellipses identical.
struct Span {
  int from, to;
};

Span RowSpan(int y, int left, int top, int right, int bottom, double a, double b) {
  const double cy = y + 0.5;
  double dy = 0;
  if (cy < top + b) dy = top + b - cy;
  if (cy > bottom - b) dy = cy - (bottom - b);
  if (dy <= 0) return {left, right};
  const double t = 1.0 - (dy / b) * (dy / b);
  const double dx = t > 0 ? a * std::sqrt(t) : 0;
  const int from = static_cast<int>(std::ceil(left + a - dx - 0.5));
  const int to = static_cast<int>(std::floor(right - a + dx - 0.5)) + 1;
  return {std::max(from, left), std::min(to, right)};
}

}  // namespace

QRegion RoundRectPixels(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int w = std::clamp(std::abs(ellipseWidth), 0, right - left);
  const int h = std::clamp(std::abs(ellipseHeight), 0, bottom - top);
  if (w < 2 || h < 2) return QRegion(left, top, right - left, bottom - top);
  const double a = w / 2.0, b = h / 2.0;
  QRegion pixels;
  int bandTop = top;
  Span band = RowSpan(top, left, top, right, bottom, a, b);
  for (int y = top + 1; y <= bottom; ++y) {
    const Span row = y < bottom ? RowSpan(y, left, top, right, bottom, a, b) : Span{0, 0};
    if (y < bottom && row.from == band.from && row.to == band.to) continue;
    if (band.to > band.from)
      pixels += QRegion(band.from, bandTop, band.to - band.from, y - bandTop);
    band = row;
    bandTop = y;
  }
  return pixels;
}

}  // namespace win
