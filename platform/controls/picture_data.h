// What a picture holds, for the parts of the platform that draw it (the Qt view).
#pragma once

#include <QImage>
#include <string>

#include "platform/controls/picture.h"

namespace vb {

struct Picture::Data {
  QImage image;
  std::string source;  // the Windows path it was loaded from; "" when built in memory
};

}  // namespace vb
