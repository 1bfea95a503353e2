#include "platform/qt/picture_image.h"

#include "platform/controls/picture_data.h"

namespace vb::qt {

const QImage* PictureImage(const Picture& picture) {
  const auto& data = picture.Get();
  if (!data || data->image.isNull()) return nullptr;
  return &data->image;
}

}  // namespace vb::qt
