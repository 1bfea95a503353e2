#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include "platform/controls/picture_data.h"
#include "platform/files/files.h"

namespace vb {

namespace {

const std::string kNoSource;

// Reads by content, not by the name's ending, as the classic loader does; Qt's reader keeps its
// own limit on the memory that one picture may claim, so outside files cannot exhaust it.
QImage Decode(QImageReader& reader) {
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(false);
  return reader.read();
}

}  // namespace

int Picture::WidthPixels() const {
  return data_ ? data_->image.width() : 0;
}

int Picture::HeightPixels() const {
  return data_ ? data_->image.height() : 0;
}

const std::string& Picture::Source() const {
  return data_ ? data_->source : kNoSource;
}

Picture LoadPicture(const std::string& winPath, bool* ok) {
  if (ok != nullptr) *ok = true;
  if (winPath.empty()) return Picture();
  std::string host;
  QImage image;
  if (win::ResolvePath(winPath, host)) {
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(host)));
    image = Decode(reader);
  }
  if (image.isNull()) {
    if (ok != nullptr) *ok = false;
    return Picture();
  }
  auto data = std::make_shared<Picture::Data>();
  data->image = std::move(image);
  data->source = winPath;
  return Picture(std::move(data));
}

Picture LoadBuiltInPicture(const std::string& name) {
  QImageReader reader(QStringLiteral(":/") + QString::fromStdString(name));
  QImage image = Decode(reader);
  if (image.isNull()) return Picture();
  auto data = std::make_shared<Picture::Data>();
  data->image = std::move(image);
  return Picture(std::move(data));
}

Picture LoadPictureFromMemory(const void* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return Picture();
  QByteArray raw =
      QByteArray::fromRawData(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
  QBuffer buffer(&raw);
  if (!buffer.open(QIODevice::ReadOnly)) return Picture();
  QImageReader reader(&buffer);
  QImage image = Decode(reader);
  if (image.isNull()) return Picture();
  auto data = std::make_shared<Picture::Data>();
  data->image = std::move(image);
  return Picture(std::move(data));
}

}  // namespace vb
