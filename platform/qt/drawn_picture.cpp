#include "platform/qt/drawn_picture.h"

#include <mutex>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "platform/controls/picture_data.h"

namespace vb::qt {

namespace {

// Qt's SVG reader takes a font-family list ("Liberation Sans, Arial, sans-serif") as one name
// that no font has and falls back to another face; the artwork's first family is the one meant.
QByteArray FirstFontFamilies(QByteArray svg) {
  static const QRegularExpression list(QStringLiteral("font-family=\"([^\",]+),[^\"]*\""));
  return QString::fromUtf8(svg).replace(list, QStringLiteral("font-family=\"\\1\"")).toUtf8();
}

}  // namespace

QImage DrawnPicture(const Picture& picture, QSize device) {
  const auto& data = picture.Get();
  if (!data || data->vector.isEmpty() || device.isEmpty() || device == data->natural)
    return PictureForSize(picture, device);
  std::lock_guard guard(data->lock);
  if (!data->decoded.isNull() && data->decodedFor == device) return data->decoded;
  QFile file(data->vector);
  if (!file.open(QIODevice::ReadOnly)) return data->image;
  QSvgRenderer renderer(FirstFontFamilies(file.readAll()));
  if (!renderer.isValid()) return data->image;
  QImage image(device, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  data->decoded = image;
  data->decodedFor = device;
  return image;
}

}  // namespace vb::qt
