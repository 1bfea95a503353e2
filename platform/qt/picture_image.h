// The decoded image behind a toolkit picture.
#pragma once

#include <QImage>

#include "platform/controls/picture.h"

namespace vb::qt {

// nullptr for the empty picture.
const QImage* PictureImage(const Picture& picture);

}  // namespace vb::qt
