// A picture as the screen draws it: at the size of its box in device pixels, built-in artwork
// drawn from its lines there, so that it stays sharp at any scale factor.
#pragma once

#include <QImage>
#include <QSize>

#include "platform/controls/picture.h"

namespace vb::qt {

// The picture for a box of `device` pixels: built-in artwork with lines rendered at exactly that
// size (its own pixels where the box has its size), any other picture as PictureForSize gives it.
QImage DrawnPicture(const Picture& picture, QSize device);

}  // namespace vb::qt
