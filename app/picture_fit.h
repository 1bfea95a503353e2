// The sizes at which the thumbnail and the picture viewer show a picture, in pixels.
#pragma once

namespace app {

struct FitBox {
  float left = 0, top = 0, width = 0, height = 0;
};

// The thumbnail: a landscape picture 59 wide, a portrait or square one 46 high, the other side
// in proportion. A size with a zero side stays as it is.
FitBox ThumbnailFit(float width, float height);

// The viewer on a screen of `screenWidth` x `screenHeight`: a picture that does not fit is scaled
// down by its larger side (then by the other when that still does not fit), one that fits keeps
// its size, and either is centred.
FitBox ScreenFit(float width, float height, float screenWidth, float screenHeight);

}  // namespace app
