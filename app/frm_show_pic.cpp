#include "app/frm_show_pic.h"

#include "app/picture_viewer.h"
#include "platform/controls/ui_services.h"

namespace app {

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr int kEscape = 27;

}  // namespace

frmShowPic::frmShowPic(PictureViewer& viewer) : vb::Form("frmShowPic"), viewer_(viewer) {
  SetCaption("Corvane Picture");
  SetBorderStyle(0);
  SetBackColor(kBlack);
  imgShowPic.Move(0, 0, 0, 0);
  imgShowPic.SetStretch(false);
  Load = [this] { frmShowPic_Form_Load(); };
  Unload_ = [this] { frmShowPic_Form_Unload(); };
  KeyPress = [this](int& key) { frmShowPic_Form_KeyPress(key); };
  MouseMove = [this](int, int, float, float) { frmShowPic_Form_MouseMove(); };
  imgShowPic.MouseMove = MouseMove;
  imgShowPic.KeyPress = KeyPress;
}

void frmShowPic::frmShowPic_Form_Load() {
  Move(0, 0, vb::Screen::Width(), vb::Screen::Height());
}

void frmShowPic::frmShowPic_Form_Unload() {
  viewer_.PictureWindowClosed();
}

void frmShowPic::frmShowPic_Form_KeyPress(int& keyAscii) {
  if (keyAscii != kEscape) return;
  keyAscii = 0;
  Unload();
}

void frmShowPic::frmShowPic_Form_MouseMove() {
  viewer_.PointerLeftPanel();
}

}  // namespace app
