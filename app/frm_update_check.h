// The update-check window: asks the update server for the version file on the first tick of its
// one-second timer and judges the answer on the tenth. While the request runs the program keeps
// answering (the transfer control waits without blocking the windows); the window may be closed
// at any moment, and a request it leaves behind is cancelled and its answer dropped.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/controls/controls.h"

namespace app {

// The verdict colours, Windows colour numbers.
inline constexpr uint32_t kUpdateBlue = 0xFF0000;
inline constexpr uint32_t kUpdateRed = 255;
inline constexpr uint32_t kUpdateGreen = 49152;

class frmUpdateCheck : public vb::Form {
 public:
  // `settingsFile` names the settings.ini that may name another update server.
  explicit frmUpdateCheck(std::string settingsFile);

  vb::Image Picture1{*this, "Picture1"};
  vb::Label lblCorvaneVerOutput{*this, "lblCorvaneVerOutput"};
  vb::Label Label2{*this, "Label2"};
  vb::Label lblCorvaneLatVer{*this, "lblCorvaneLatVer"};
  vb::Label Label3{*this, "Label3"};
  vb::Label lblCorvaneInstVer{*this, "lblCorvaneInstVer"};
  vb::CommandButton cmdOK{*this, "cmdOK"};
  vb::Timer Timer1{*this, "Timer1"};
  win::ComPtr<win::IDispatch> Inet1;

  // The opening from the About window: shows the window, UpdateTick 0, the busy picture shown.
  void OpenCheck();

  void frmUpdateCheck_Form_Load();
  void frmUpdateCheck_Form_Unload();
  void frmUpdateCheck_Timer1_Timer();
  void frmUpdateCheck_cmdOK_Click();

  int16_t UpdateTick = 0;
  bool UpdateDue = false;
  std::string ServerVersionText;  // always kServerVersionWidth characters

 private:
  enum class Request { Answered, Failed, Dropped };
  Request RequestVersionFile();
  void CancelRequest();
  bool OpenUrl(const std::string& url, std::string& answer);
  void JudgeAnswer();
  void ShowCannotBeAccessed();
  void SetOutput(const std::string& text, uint32_t color);

  std::string settingsFile_;
  bool requesting_ = false;
  // Counts openings and closings, so that a request knows whether its window is still the one
  // that asked.
  unsigned openings_ = 0;
};

}  // namespace app
