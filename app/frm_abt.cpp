#include "app/frm_abt.h"

#include "app/artwork.h"
#include "app/look.h"
#include "app/notice_texts.h"
#include "app/title_texts.h"

namespace app {

namespace {

constexpr int kAboutWidthTwips = 7200;  // 480 x 410 pixels
constexpr int kAboutHeightTwips = 6150;

void Text(vb::Label& label, const std::string& caption, int left, int top, int width, int height,
          float size = kUiFontSize, bool bold = false) {
  label.SetCaption(caption);
  label.SetWordWrap(true);
  label.SetTransparent(true);
  label.SetForeColor(kLabelTextColor);
  label.SetFont(kUiFontName, size, bold);
  label.Move(left, top, width, height);
}

}  // namespace

frmAbt::frmAbt(std::function<void()> openUpdateCheck)
    : vb::Form("frmAbt"), openUpdateCheck_(std::move(openUpdateCheck)) {
  Move(0, 0, kAboutWidthTwips, kAboutHeightTwips);
  SetBorderStyle(3);
  SetBackColor(0xFAF7F4);
  picIcon.Move(240, 240, 720, 720);
  picIcon.SetStretch(true);
  Text(Label5, "", 1200, 240, 5760, 330, 12.0f, true);
  Text(Label7, "", 1200, 600, 5760, 255);
  Text(lblNotice, kAboutNotice, 240, 1140, 6720, 480);
  Text(lblAddress, kAboutAddress, 240, 1680, 6720, 450);
  Text(lblCredit, kAboutCredit, 240, 2160, 6720, 450);
  Text(lblLiabilityHeading, kLiabilityHeading, 240, 2700, 6720, 255, kUiFontSize, true);
  Text(lblLiability, kLiabilityText, 240, 2970, 6720, 720);
  Text(lblWarranty, kWarrantyText, 240, 3780, 6720, 720);
  Text(lblLicence, kLicenceText, 240, 4560, 6720, 450);
  cmdUpdateCheck.SetCaption("Check for update");
  cmdUpdateCheck.Move(3120, 5250, 2160, 420);
  cmdUpdateCheck.SetFont(kUiFontName, kUiFontSize);
  cmdUpdateCheck.SetEnabled(static_cast<bool>(openUpdateCheck_));
  cmdOK.SetCaption("OK");
  cmdOK.Move(5520, 5250, 1440, 420);
  cmdOK.SetFont(kUiFontName, kUiFontSize);
  cmdOK.SetCancel(true);  // Escape closes the window
  picIcon.SetAccessibleName("Corvane");
  Load = [this] { frmAbt_Form_Load(); };
  cmdOK.Click = [this] { frmAbt_cmdOK_Click(); };
  cmdUpdateCheck.Click = [this] { frmAbt_cmdUpdateCheck_Click(); };
}

void frmAbt::frmAbt_Form_Load() {
  SetCaption(std::string("About ") + "Corvane");
  Label5.SetCaption(VersionTitle);
  Label7.SetCaption(ReleaseText);
  picIcon.SetPicture(ArtPicture("frmAbt_picIcon"));
}

void frmAbt::frmAbt_cmdOK_Click() {
  Unload();
}

void frmAbt::frmAbt_cmdUpdateCheck_Click() {
  Unload();
  if (openUpdateCheck_) openUpdateCheck_();
}

}  // namespace app
