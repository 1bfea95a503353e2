// Decoding a picture file at the size it is shown, and the one decode that may run ahead of
// time (the picture a viewer shows next), on a worker thread.
#pragma once

#include <QFile>
#include <QImage>
#include <QSize>
#include <string>

#include "platform/controls/picture_data.h"

namespace vb {

FileIdentity IdentityOf(const std::string& host);

// Opens the host file for reading by its bytes: a name that is not UTF-8 would not survive the
// way through a QString.
bool OpenHostFile(const std::string& host, QFile& file);

// Decodes the file of `data` upright at `shown` pixels (its natural size when `shown` is not
// smaller). JPEG files decode scaled inside the reader, so a large photograph is never decoded
// whole for a small box. A null image when the file no longer decodes.
QImage DecodeShown(const Picture::Data& data, QSize shown);

// The decoded size for a box of `shown` pixels: `shown`, or the natural size when the box is not
// smaller in either direction (a picture is never enlarged by decoding).
QSize DecodeSize(const Picture::Data& data, QSize shown);

// The prefetched decode of `data`'s file for a box of `size` (or a pixel off it), when one was
// asked for that unchanged file: waits for it if it still runs. A null image otherwise.
QImage TakePrefetched(const Picture::Data& data, QSize size);

}  // namespace vb
