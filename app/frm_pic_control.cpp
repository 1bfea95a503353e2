// The panel's handlers: placing it and keeping it on top when it loads, the steps, the
// slideshow and the way back to the main window.
#include "app/frm_pic_control.h"

#include <cmath>
#include <cstdio>

#include "app/frm_show_pic.h"
#include "app/picture_viewer.h"
#include "platform/com/class_table.h"
#include "platform/com/dispatch_call.h"
#include "platform/controls/form_dispatch.h"
#include "platform/controls/ui_services.h"
#include "platform/windows/window_functions.h"

namespace app {

namespace {

// The panel's place: its right and bottom edges keep this far from the screen's, in twips.
constexpr int kRightMargin = 3700;
constexpr int kBottomMargin = 1520;
constexpr int kEscape = 27;

int ToPixels(int twips, int twipsPerPixel) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

// One line at each opening of the viewer: it works without the library.
void ReportMissingLibrary() {
  std::fprintf(stderr,
               "corvane: the control library %s is not registered; the picture panel is kept on "
               "top without it\n",
               kKestrelProgId);
}

}  // namespace

void frmPicControl::frmPicControl_Form_Load() {
  const int tx = vb::Screen::TwipsPerPixelX(), ty = vb::Screen::TwipsPerPixelY();
  const float sw = static_cast<float>(vb::Screen::Width()) / tx;
  const float sh = static_cast<float>(vb::Screen::Height()) / ty;
  Move(static_cast<int>(sw * tx) - kRightMargin, static_cast<int>(sh * ty) - kBottomMargin, Width(),
       Height());
  (void)win::CoCreateInstanceByProgId(kKestrelProgId, win::IID_IDispatch, Kestrel1.PutVoid());
  KeepOnTop();
}

void frmPicControl::KeepOnTop() {
  if (!Kestrel1) {
    ReportMissingLibrary();
    KeepOnTopWithoutControl();
    return;
  }
  win::ComPtr<win::IDispatch> self(vb::NewFormDispatch(*this));
  win::VARIANT frm = win::MakeVariantDispatch(self.Get());
  win::VARIANT topTF = win::MakeVariantBool(true);
  win::VARIANT result;
  const win::HRESULT hr = win::DispatchInvoke(Kestrel1.Get(), kTopMostDispId, win::DISPATCH_METHOD,
                                              {frm, topTF}, &result, nullptr);
  win::VariantClear(&result);
  win::VariantClear(&frm);
  if (win::SUCCEEDED(hr)) return;
  std::fprintf(stderr, "corvane: %s could not keep the picture panel on top (error 0x%08X)\n",
               kKestrelProgId, static_cast<unsigned>(hr));
  KeepOnTopWithoutControl();
}

// The call that TopMost makes: the panel's own place and size, on top, shown, not activated.
void frmPicControl::KeepOnTopWithoutControl() {
  const int tx = vb::Screen::TwipsPerPixelX(), ty = vb::Screen::TwipsPerPixelY();
  win::SetWindowPos(hWnd(), win::HWND_TOPMOST, ToPixels(Left(), tx), ToPixels(Top(), ty),
                    ToPixels(Width(), tx), ToPixels(Height(), ty),
                    win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
}

void frmPicControl::frmPicControl_Form_Unload() {
  Kestrel1.Reset();
}

void frmPicControl::frmPicControl_cmdFwd_Click() {
  viewer_.Step(+1, true);
}

void frmPicControl::frmPicControl_cmdRev_Click() {
  viewer_.Step(-1, true);
}

void frmPicControl::frmPicControl_cmdSlideshow_Click() {
  viewer_.Picture().SlideshowOn = true;
}

void frmPicControl::frmPicControl_tmrPicControl_Timer() {
  if (!viewer_.Picture().SlideshowOn) return;
  viewer_.Step(+1, false);
}

void frmPicControl::frmPicControl_cmdCloseFrm_Click() {
  Unload();
  viewer_.ShowPic().Unload();
  viewer_.MainWindow().SetEnabled(true);
  viewer_.EndPictureView();
}

void frmPicControl::Wire() {
  Load = [this] { frmPicControl_Form_Load(); };
  Unload_ = [this] { frmPicControl_Form_Unload(); };
  cmdFwd.Click = [this] { frmPicControl_cmdFwd_Click(); };
  cmdRev.Click = [this] { frmPicControl_cmdRev_Click(); };
  cmdSlideshow.Click = [this] { frmPicControl_cmdSlideshow_Click(); };
  cmdCloseFrm.Click = [this] { frmPicControl_cmdCloseFrm_Click(); };
  tmrPicControl.Timer_ = [this] { frmPicControl_tmrPicControl_Timer(); };
  // The window system's close and Escape take the way of the close button, so that closing the
  // panel never leaves the picture over a disabled main window.
  QueryUnload = [this](int& cancel) {
    cancel = 1;
    frmPicControl_cmdCloseFrm_Click();
  };
  KeyPress = [this](int& key) {
    if (key != kEscape) return;
    key = 0;
    frmPicControl_cmdCloseFrm_Click();
  };
  for (vb::Image* button : {&cmdRev, &cmdFwd, &cmdSlideshow, &cmdCloseFrm})
    button->MouseMove = [this, button](int, int, float, float) { ShowHover(button); };
  const vb::MouseHandler none = [this](int, int, float, float) { ShowHover(nullptr); };
  MouseMove = none;
  imgBackground.MouseMove = none;
  lblPicName.MouseMove = none;
  lblPicSize.MouseMove = none;
}

}  // namespace app
