// The About window: the title texts, the program's icon, the notice, liability and warranty
// texts, the licence, and the way to the update check.
#pragma once

#include <functional>

#include "platform/controls/controls.h"

namespace app {

class frmAbt : public vb::Form {
 public:
  // `openUpdateCheck` shows the update-check window; without it the button is unavailable.
  explicit frmAbt(std::function<void()> openUpdateCheck = {});

  vb::Image picIcon{*this, "picIcon"};
  vb::Label Label5{*this, "Label5"};
  vb::Label Label7{*this, "Label7"};
  vb::Label lblNotice{*this, "lblNotice"};
  vb::Label lblAddress{*this, "lblAddress"};
  vb::Label lblCredit{*this, "lblCredit"};
  vb::Label lblLiabilityHeading{*this, "lblLiabilityHeading"};
  vb::Label lblLiability{*this, "lblLiability"};
  vb::Label lblWarranty{*this, "lblWarranty"};
  vb::Label lblLicence{*this, "lblLicence"};
  vb::CommandButton cmdOK{*this, "cmdOK"};
  vb::CommandButton cmdUpdateCheck{*this, "cmdUpdateCheck"};

  void frmAbt_Form_Load();
  void frmAbt_cmdOK_Click();
  void frmAbt_cmdUpdateCheck_Click();

 private:
  std::function<void()> openUpdateCheck_;
};

}  // namespace app
