#include "platform/windows/regions.h"

#include "platform/windows/region_store.h"
#include "platform/windows/region_table.h"

namespace win {

RegionTable& RegionTable::Get() {
  static RegionTable table;
  return table;
}

HRGN RegionTable::Add(QRegion pixels) {
  std::lock_guard lock(mutex);
  const HRGN handle = nextHandle++;
  regions.emplace(handle, std::move(pixels));
  return handle;
}

int RegionType(const QRegion& pixels) {
  if (pixels.isEmpty()) return NULLREGION;
  return pixels.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return RegionTable::Get().Add(QRegion(left, top, right - left, bottom - top));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
  return RegionTable::Get().Add(
      RoundRectPixels(left, top, right, bottom, ellipseWidth, ellipseHeight));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  auto& table = RegionTable::Get();
  std::lock_guard lock(table.mutex);
  auto d = table.regions.find(dest);
  auto a = table.regions.find(src1);
  if (d == table.regions.end() || a == table.regions.end()) return ERROR;
  if (mode == RGN_COPY) {
    d->second = a->second;
    return RegionType(d->second);
  }
  auto b = table.regions.find(src2);
  if (b == table.regions.end()) return ERROR;
  QRegion result;
  switch (mode) {
    case RGN_AND:
      result = a->second.intersected(b->second);
      break;
    case RGN_OR:
      result = a->second.united(b->second);
      break;
    case RGN_XOR:
      result = a->second.xored(b->second);
      break;
    case RGN_DIFF:
      result = a->second.subtracted(b->second);
      break;
    default:
      return ERROR;
  }
  d->second = std::move(result);
  return RegionType(d->second);
}

BOOL DeleteObject(HGDIOBJ object) {
  auto& table = RegionTable::Get();
  std::lock_guard lock(table.mutex);
  return table.regions.erase(object) ? TRUE : FALSE;
}

bool RegionPixels(HRGN region, QRegion* pixels) {
  auto& table = RegionTable::Get();
  std::lock_guard lock(table.mutex);
  auto it = table.regions.find(region);
  if (it == table.regions.end()) return false;
  if (pixels) *pixels = it->second;
  return true;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  QRegion pixels;
  if (!RegionPixels(region, &pixels)) return FALSE;
  return pixels.contains(QPoint(x, y)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
  QRegion pixels;
  if (!RegionPixels(region, &pixels)) return ERROR;
  const QRect r = pixels.boundingRect();
  if (box)
    *box = pixels.isEmpty() ? RECT{} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return RegionType(pixels);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  QRegion pa, pb;
  if (!RegionPixels(a, &pa) || !RegionPixels(b, &pb)) return FALSE;
  return pa == pb ? TRUE : FALSE;
}

int LiveRegionCount() {
  auto& table = RegionTable::Get();
  std::lock_guard lock(table.mutex);
  return static_cast<int>(table.regions.size());
}

}  // namespace win
