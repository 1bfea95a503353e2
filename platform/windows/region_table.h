// Inside the platform: the one table of live regions and window regions behind the handles.
#pragma once

#include <mutex>
#include <unordered_map>

#include <QRegion>

#include "platform/windows/window_functions.h"

namespace win {

struct RegionTable {
  std::mutex mutex;
  std::unordered_map<HRGN, QRegion> regions;
  std::unordered_map<HWND, QRegion> windowRegions;
  HRGN nextHandle = 0x1000;

  HRGN Add(QRegion pixels);
  static RegionTable& Get();
};

int RegionType(const QRegion& pixels);

}  // namespace win
