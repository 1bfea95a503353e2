// The viewer's control panel: a small window near the lower right corner of the screen, kept
// above the picture, with the picture's name and size, back, forward, slideshow and close. Its
// control Kestrel1 (class KestrelOCX.Kestrel) keeps it on top.
#pragma once

#include <array>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/controls/controls.h"

namespace app {

class PictureViewer;

// The control class that keeps the panel on top, and its TopMost by dispatch identifier.
inline constexpr const char* kKestrelProgId = "KestrelOCX.Kestrel";
inline constexpr win::DISPID kTopMostDispId = 0x60030012;

class frmPicControl : public vb::Form {
 public:
  explicit frmPicControl(PictureViewer& viewer);

  vb::Image imgBackground{*this, "imgBackground"};
  vb::Label lblPicName{*this, "lblPicName"};
  vb::Label lblPicSize{*this, "lblPicSize"};
  vb::Image cmdRev{*this, "cmdRev"};
  vb::Image cmdFwd{*this, "cmdFwd"};
  vb::Image cmdSlideshow{*this, "cmdSlideshow"};
  vb::Image cmdCloseFrm{*this, "cmdCloseFrm"};
  vb::Timer tmrPicControl{*this, "tmrPicControl"};
  // Created with the panel by programmatic identifier, released when it unloads; empty when the
  // control library is not registered.
  win::ComPtr<win::IDispatch> Kestrel1;

  void frmPicControl_Form_Load();
  void frmPicControl_Form_Unload();
  void frmPicControl_cmdFwd_Click();
  void frmPicControl_cmdRev_Click();
  void frmPicControl_cmdSlideshow_Click();
  void frmPicControl_tmrPicControl_Timer();
  void frmPicControl_cmdCloseFrm_Click();

  // The hover look of the buttons: `hovered` shows its bright image, the others their own
  // (nullptr: none is hovered).
  void ShowHover(const vb::Image* hovered);

 private:
  void Design();
  void Wire();
  // Keeps the panel above the other windows, through Kestrel1 when it exists.
  void KeepOnTop();
  void KeepOnTopWithoutControl();

  // Each button's two looks, loaded once with the panel.
  struct ButtonLook {
    vb::Image* button;
    vb::Picture normal, hover;
  };

  PictureViewer& viewer_;
  std::array<ButtonLook, 4> looks_{};
};

}  // namespace app
