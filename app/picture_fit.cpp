#include "app/picture_fit.h"

namespace app {

namespace {

// The thumbnail's box in pixels: 885 by 690 twips at 15 twips to the pixel.
constexpr double kThumbFitWidth = 59;
constexpr double kThumbFitHeight = 46;

}  // namespace

FitBox ThumbnailFit(float width, float height) {
  if (width <= 0 || height <= 0) return {0, 0, width, height};
  const double w = width, h = height;
  const double scale = w > h ? w / kThumbFitWidth : h / kThumbFitHeight;
  return {0, 0, static_cast<float>(w / scale), static_cast<float>(h / scale)};
}

FitBox ScreenFit(float width, float height, float screenWidth, float screenHeight) {
  float scale = 1;
  if (width > screenWidth || height > screenHeight) {
    if (width > height) {
      scale = width / screenWidth;
      if (height / scale > screenHeight) scale = height / screenHeight;
    } else {
      scale = height / screenHeight;
      if (width / scale > screenWidth) scale = width / screenWidth;
    }
  }
  FitBox box;
  box.width = width / scale;
  box.height = height / scale;
  box.left = screenWidth / 2 - box.width / 2;
  box.top = screenHeight / 2 - box.height / 2;
  return box;
}

}  // namespace app
