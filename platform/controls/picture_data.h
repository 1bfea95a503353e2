// What a picture holds, for the parts of the platform that draw it (the Qt view). A picture read
// from a file keeps only its header's facts until it is drawn; it is then decoded at the size it
// is shown, so that a photograph of many megapixels never sits in memory whole for a thumbnail.
#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <mutex>
#include <string>

#include "platform/controls/picture.h"

namespace vb {

// What tells one state of a file from another: a prefetched decode is used only while the file
// is still the one that was decoded.
struct FileIdentity {
  unsigned long long device = 0, inode = 0, size = 0;
  long long modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct Picture::Data {
  std::string source;  // the Windows path it was loaded from; "" when built in memory
  std::string host;    // the host file to decode from; "" when `image` holds the whole picture
  FileIdentity identity;
  QSize natural;  // upright size in pixels (an EXIF orientation that turns it is applied)
  QSize stored;   // the size as the file stores it, before the orientation is applied
  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
  QImage image;  // the whole picture, for pictures decoded when loaded
  // Built-in artwork drawn from lines as well (an SVG resource beside the PNG): drawn from it at
  // any other size than its own, so that it stays sharp on a dense screen.
  QString vector;

  // The last decode, made on the first draw for a box of `decodedFor` pixels (a decode made
  // ahead may be a pixel off that box).
  mutable std::mutex lock;
  mutable QImage decoded;
  mutable QSize decodedFor;
};

// The picture as it is to be drawn in a box of `shown` pixels: the whole image of a picture
// decoded when loaded, otherwise the file decoded (or its prefetch taken) at that size, upright.
// A null image when the picture is empty or the file can no longer be decoded.
QImage PictureForSize(const Picture& picture, QSize shown);

}  // namespace vb
