// The panel as designed: a dark strip of 242 x 96 pixels with the picture's name and size above
// four image buttons.
#include "app/artwork.h"
#include "app/frm_pic_control.h"
#include "app/look.h"

namespace app {

namespace {

// The client area, 242 x 96 pixels at 15 twips to the pixel.
constexpr int kPanelWidth = 3630;
constexpr int kPanelHeight = 1440;
constexpr int kSlideshowInterval = 4000;

constexpr uint32_t kPanelColor = 0x513821;     // #213851, the main window's header band
constexpr uint32_t kNameTextColor = 0xF6EDE4;  // #e4edf6
constexpr uint32_t kSizeTextColor = 0xDCCCB8;  // #b8ccdc

void DesignLabel(vb::Label& label, int top, uint32_t color, bool bold) {
  label.SetTransparent(true);
  label.SetWordWrap(false);
  label.SetForeColor(color);
  label.SetFont(kUiFontName, 9.0f, bold);
  label.Move(165, top, 3300, 270);
}

}  // namespace

frmPicControl::frmPicControl(PictureViewer& viewer) : vb::Form("frmPicControl"), viewer_(viewer) {
  Design();
  Wire();
}

void frmPicControl::Design() {
  SetCaption("Corvane Picture Control");
  SetBorderStyle(0);
  SetBackColor(kPanelColor);
  Move(0, 0, kPanelWidth, kPanelHeight);
  imgBackground.Move(0, 0, kPanelWidth, kPanelHeight);
  imgBackground.SetStretch(true);
  imgBackground.SetPicture(ArtPicture("frmPicControl_background"));
  imgBackground.SetAccessibleName("Background");
  DesignLabel(lblPicName, 105, kNameTextColor, true);
  DesignLabel(lblPicSize, 375, kSizeTextColor, false);
  // Four buttons of 54 x 38 pixels, 4 apart, 7 from either side.
  vb::Image* const buttons[] = {&cmdRev, &cmdFwd, &cmdSlideshow, &cmdCloseFrm};
  for (int i = 0; i < 4; ++i) {
    vb::Image& button = *buttons[i];
    button.SetStretch(true);
    button.Move(105 + i * 870, 720, 810, 570);
    looks_[i] = {&button, ArtPicture(button.Name()), ArtPicture(button.Name() + "2")};
    button.SetPicture(looks_[i].normal);
  }
  cmdRev.SetToolTipText("Previous picture");
  cmdFwd.SetToolTipText("Next picture");
  cmdSlideshow.SetToolTipText("Slideshow: the next picture every 4 seconds");
  cmdCloseFrm.SetToolTipText("Close the picture (Esc)");
  tmrPicControl.SetInterval(kSlideshowInterval);
  tmrPicControl.SetTimerEnabled(true);
}

void frmPicControl::ShowHover(const vb::Image* hovered) {
  for (const ButtonLook& look : looks_)
    look.button->SetPicture(look.button == hovered ? look.hover : look.normal);
}

}  // namespace app
