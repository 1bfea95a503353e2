// The picture window of the viewer: borderless over the whole screen, black around the picture.
// Its sizes are pixels at run time; the toolkit keeps them as twips.
#pragma once

#include "platform/controls/controls.h"

namespace app {

class PictureViewer;

class frmShowPic : public vb::Form {
 public:
  explicit frmShowPic(PictureViewer& viewer);

  vb::Image imgShowPic{*this, "imgShowPic"};

  void frmShowPic_Form_Load();
  void frmShowPic_Form_Unload();
  // Escape closes the picture window, as its Unload would.
  void frmShowPic_Form_KeyPress(int& keyAscii);
  // The pointer on the picture leaves the panel's buttons: their hover looks go.
  void frmShowPic_Form_MouseMove();

 private:
  PictureViewer& viewer_;
};

}  // namespace app
