#include "app/frm_splash.h"

#include "app/artwork.h"
#include "app/look.h"
#include "app/notice_texts.h"
#include "app/title_texts.h"
#include "platform/controls/ui_services.h"

namespace app {

namespace {

constexpr int kSplashWidthTwips = 7200;  // 480 x 300 pixels
constexpr int kSplashHeightTwips = 4500;
constexpr int kTickMs = 100;
constexpr int kMainAfterMs = 2000;
constexpr int kElapsedCap = 2100;

void Text(vb::Label& label, int left, int top, int width, int height, float size, bool bold,
          uint32_t color) {
  label.SetTransparent(true);
  label.SetFont(kUiFontName, size, bold);
  label.SetForeColor(color);
  label.Move(left, top, width, height);
}

}  // namespace

frmSplash::frmSplash(std::function<void()> loadMain)
    : vb::Form("frmSplash"), loadMain_(std::move(loadMain)) {
  Move(0, 0, kSplashWidthTwips, kSplashHeightTwips);
  SetBorderStyle(0);
  Picture1.Move(0, 0, kSplashWidthTwips, kSplashHeightTwips);
  Picture1.SetStretch(true);
  Text(Label2, 480, 3060, 3000, 330, 12.0f, true, 0x3D2D1F);
  Text(Label3, 480, 3420, 3000, 240, kUiFontSize, false, 0x7D6B5B);
  Text(lblNotice, 480, 3780, 6240, 600, kUiFontSize, false, 0x5A4A3B);
  lblNotice.SetWordWrap(true);
  lblNotice.SetCaption(kSplashNotice);
  // The picture lies behind the texts.
  Picture1.ZOrder(1);
  Timer1.SetInterval(kTickMs);
  Timer1.SetTimerEnabled(true);
  Load = [this] { frmSplash_Form_Load(); };
  Timer1.Timer_ = [this] { frmSplash_Timer1_Timer(); };
  KeyPress = [this](int& key) { frmSplash_Form_KeyPress(key); };
  Picture1.KeyPress = KeyPress;
  Picture1.Click = [this] { frmSplash_Picture1_Click(); };
}

void frmSplash::frmSplash_Form_Load() {
  VersionTitle = kVersionTitle;
  ReleaseText = kReleaseText;
  Label2.SetCaption(VersionTitle);
  Label3.SetCaption(ReleaseText);
  Picture1.SetPicture(ArtPicture("frmSplash_Picture1"));
  Move((vb::Screen::Width() - Width()) / 2, (vb::Screen::Height() - Height()) / 2, Width(),
       Height());
}

void frmSplash::frmSplash_Timer1_Timer() {
  splashElapsed_ += kTickMs;
  if (splashElapsed_ > kElapsedCap) splashElapsed_ = kElapsedCap;
  if (splashElapsed_ == kMainAfterMs) LoadMainOnce();
}

void frmSplash::frmSplash_Form_KeyPress(int& keyAscii) {
  (void)keyAscii;
  LoadMainOnce();
}

void frmSplash::LoadMainOnce() {
  if (mainLoaded_) return;
  mainLoaded_ = true;
  Timer1.SetTimerEnabled(false);
  if (loadMain_) loadMain_();
}

}  // namespace app
