// gdi32's regions: sets of pixels built from rectangles and rounded rectangles and combined with
// each other. A region is pure data held in the platform's table; its handle stays valid until
// DeleteObject, or until SetWindowRgn hands it to a window.
#pragma once

#include <cstdint>

namespace win {

using BOOL = int;
using HRGN = std::intptr_t;
using HGDIOBJ = std::intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Combine modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Region types, the result of the region functions.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// The pixels x in [left, right), y in [top, bottom); corners given in either order. Never 0.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// The same rectangle with corners cut by an ellipse of the given width and height (each at most
// the rectangle's own). Never 0.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
// dest = src1 <mode> src2 (src2 is unused by RGN_COPY). Returns the type of the result, or ERROR
// for an unknown handle or mode (dest is then left as it was).
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
// Frees a region; FALSE for a handle that is not a live region.
BOOL DeleteObject(HGDIOBJ object);

// TRUE when the pixel (x, y) belongs to the region.
BOOL PtInRegion(HRGN region, int x, int y);
// The smallest rectangle around the region; returns its type (ERROR for an unknown handle).
int GetRgnBox(HRGN region, RECT* box);
// TRUE when both regions hold the same pixels.
BOOL EqualRgn(HRGN a, HRGN b);
// Number of live region handles (tests check that nothing leaks).
int LiveRegionCount();

}  // namespace win
