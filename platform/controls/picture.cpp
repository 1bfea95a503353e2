#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include "platform/controls/picture_data.h"
#include "platform/controls/picture_decode.h"
#include "platform/files/files.h"

namespace vb {

namespace {

// Reads by content, not by the name's ending, as the classic loader does; Qt's reader keeps its
// own limit on the memory that one picture may claim, so outside files cannot exhaust it.
QImage Decode(QImageReader& reader) {
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  return reader.read();
}

// The header's facts: stored size and orientation. False when the content is no picture.
bool ReadHeader(const std::string& host, Picture::Data& data) {
  QFile file;
  if (!OpenHostFile(host, file)) return false;
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return false;
  data.stored = reader.size();
  data.transformation = reader.transformation();
  if (!data.stored.isValid() || data.stored.isEmpty()) {
    // A format that tells no size before decoding: decoded whole, as it is small in practice.
    data.image = Decode(reader);
    if (data.image.isNull()) return false;
    data.stored = data.natural = data.image.size();
    return true;
  }
  data.natural = data.transformation & QImageIOHandler::TransformationRotate90
                     ? data.stored.transposed()
                     : data.stored;
  data.host = host;
  return true;
}

// A picture decoded whole when loaded (built-in artwork, bytes in memory).
Picture WholePicture(QImage image, QString vector = {}) {
  if (image.isNull()) return Picture();
  auto data = std::make_shared<Picture::Data>();
  data->image = std::move(image);
  data->vector = std::move(vector);
  data->natural = data->stored = data->image.size();
  return Picture(std::move(data));
}

}  // namespace

bool OpenHostFile(const std::string& host, QFile& file) {
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

FileIdentity IdentityOf(const std::string& host) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
          static_cast<unsigned long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

Picture::Picture(std::shared_ptr<const Data> data) : data_(std::move(data)) {
  if (!data_) return;
  width_ = data_->natural.width();
  height_ = data_->natural.height();
  source_ = &data_->source;
}

Picture LoadPicture(const std::string& winPath, bool* ok) {
  if (ok != nullptr) *ok = true;
  if (winPath.empty()) return Picture();
  std::string host;
  auto data = std::make_shared<Picture::Data>();
  if (!win::ResolvePath(winPath, host) || !ReadHeader(host, *data)) {
    if (ok != nullptr) *ok = false;
    return Picture();
  }
  data->identity = IdentityOf(host);
  data->source = winPath;
  return Picture(std::move(data));
}

Picture LoadBuiltInPicture(const std::string& name) {
  const QString resource = QStringLiteral(":/") + QString::fromStdString(name);
  QImageReader reader(resource);
  QString vector;
  if (resource.endsWith(QLatin1String(".png"))) {
    vector = resource.chopped(4) + QStringLiteral(".svg");
    if (!QFile::exists(vector)) vector.clear();
  }
  return WholePicture(Decode(reader), std::move(vector));
}

Picture LoadPictureFromMemory(const void* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return Picture();
  QByteArray raw =
      QByteArray::fromRawData(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
  QBuffer buffer(&raw);
  if (!buffer.open(QIODevice::ReadOnly)) return Picture();
  QImageReader reader(&buffer);
  return WholePicture(Decode(reader));
}

}  // namespace vb
