// The control's toolbox picture (bitmap resource 30000 of the classic library): 16 x 15 pixels,
// drawn as SVG (kestrel/art/kestrel_toolbox.svg), handed out by the export DllGetResource.
#pragma once

#include <cstdint>

namespace kestrel {

constexpr uint32_t kToolboxPictureId = 30000;

// The SVG text of the picture.
const char* ToolboxPictureSvg();

}  // namespace kestrel
