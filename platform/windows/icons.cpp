#include "platform/windows/icons.h"

#include <QImage>
#include <mutex>
#include <unordered_map>

namespace win {

namespace {

struct IconTable {
  std::mutex lock;
  std::unordered_map<HICON, QImage> icons;
  // Handles are never reused, so a stale handle names no icon rather than a newer one.
  HICON next = 0x20010;
};

IconTable& Table() {
  static IconTable table;
  return table;
}

}  // namespace

HICON CreateIconFromImage(const QImage& image) {
  if (image.isNull()) return 0;
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  const HICON icon = t.next;
  t.next += 4;
  t.icons[icon] = image.convertToFormat(QImage::Format_ARGB32);
  return icon;
}

bool DestroyIcon(HICON icon) {
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  return t.icons.erase(icon) == 1;
}

bool IconImage(HICON icon, QImage* image) {
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  const auto it = t.icons.find(icon);
  if (it == t.icons.end()) return false;
  if (image != nullptr) *image = it->second;
  return true;
}

bool IconSize(HICON icon, int* width, int* height) {
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  const auto it = t.icons.find(icon);
  if (it == t.icons.end()) return false;
  if (width != nullptr) *width = it->second.width();
  if (height != nullptr) *height = it->second.height();
  return true;
}

int LiveIconCount() {
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  return static_cast<int>(t.icons.size());
}

}  // namespace win
