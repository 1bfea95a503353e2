// The splash window: the first window of the program. It shows the title texts for two seconds
// (20 ticks of 100 ms) and then loads the main window, which closes it.
#pragma once

#include <functional>

#include "platform/controls/controls.h"

namespace app {

class frmSplash : public vb::Form {
 public:
  // `loadMain` loads and shows the main window; it is called once.
  explicit frmSplash(std::function<void()> loadMain);

  vb::PictureBox Picture1{*this, "Picture1"};
  vb::Label Label2{*this, "Label2"};
  vb::Label Label3{*this, "Label3"};
  vb::Label lblNotice{*this, "lblNotice"};
  vb::Timer Timer1{*this, "Timer1"};

  int SplashElapsed() const { return splashElapsed_; }

  void frmSplash_Form_Load();
  void frmSplash_Timer1_Timer();
  // A key skips the rest of the splash and goes straight to the main window.
  void frmSplash_Form_KeyPress(int& keyAscii);
  void frmSplash_Picture1_Click() {}

 private:
  void LoadMainOnce();

  std::function<void()> loadMain_;
  int splashElapsed_ = 0;
  bool mainLoaded_ = false;
};

}  // namespace app
