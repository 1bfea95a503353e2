#include "platform/shell/file_info.h"

#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>

#include "platform/files/files.h"

namespace win {

namespace {

// A plain page with a folded corner, or a folder, drawn at `size` pixels.
QImage BuiltInIcon(bool folder, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 16.0;
  p.setPen(QPen(QColor(0x55, 0x57, 0x53), s));
  if (folder) {
    p.setBrush(QColor(0xE9, 0xB9, 0x6E));
    p.drawRect(QRectF(1.5 * s, 4.5 * s, 13 * s, 9 * s));
    p.drawRect(QRectF(1.5 * s, 2.5 * s, 5 * s, 2 * s));
    return image;
  }
  p.setBrush(Qt::white);
  const QPointF page[] = {{3.5 * s, 1.5 * s},
                          {9.5 * s, 1.5 * s},
                          {12.5 * s, 4.5 * s},
                          {12.5 * s, 14.5 * s},
                          {3.5 * s, 14.5 * s}};
  p.drawPolygon(page, 5);
  p.drawPolyline(QPolygonF({{9.5 * s, 1.5 * s}, {9.5 * s, 4.5 * s}, {12.5 * s, 4.5 * s}}));
  return image;
}

}  // namespace

uintptr_t SHGetFileInfoA(const char* path, uint32_t fileAttributes, SHFILEINFOA* info,
                         uint32_t infoSize, uint32_t flags) {
  if (path == nullptr || info == nullptr || infoSize < sizeof(SHFILEINFOA)) return 0;
  info->hIcon = 0;
  if ((flags & SHGFI_ICON) == 0) return 0;
  const int size = (flags & SHGFI_SMALLICON) != 0 ? 16 : 32;
  const bool byName = (flags & SHGFI_USEFILEATTRIBUTES) != 0;
  std::string host;
  bool folder = byName && (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!byName) {
    if (!ResolvePath(path, host) || !(FileExists(path) || FolderExists(path))) return 0;
    folder = FolderExists(path);
  }
  const QMimeDatabase mimes;
  const QString file = QString::fromStdString(byName ? std::string(path) : host);
  const QMimeType type = folder   ? mimes.mimeTypeForName("inode/directory")
                         : byName ? mimes.mimeTypeForFile(file, QMimeDatabase::MatchExtension)
                                  : mimes.mimeTypeForFile(file);
  QImage image;
  for (const QString& name :
       {type.iconName(), type.genericIconName(), QString(folder ? "folder" : "text-x-generic")}) {
    if (!name.isEmpty()) image = ThemeIcon(name.toStdString(), size);
    if (!image.isNull()) break;
  }
  if (image.isNull()) image = BuiltInIcon(folder, size);
  info->hIcon = CreateIconFromImage(image);
  return info->hIcon != 0 ? 1 : 0;
}

}  // namespace win
