// The window's layout in twips (15 per pixel at the reference resolution). Positions of the
// controls inside a frame are relative to that frame. The boxes of the options and their labels
// take their captions from the option table; here they only get their places.
#include <cstdint>

#include "settings/frm_settings.h"

namespace {

// The main window's look: its light body colour behind everything, its dark ink for the texts,
// white fields, and the sans serif that keeps the classic widths (8.25 pt is 11 px at 96 dpi).
constexpr uint32_t kBodyColor = 0xF7F2ED;  // #edf2f7
// The body as it shows through a frame's panel, behind the boxes that fill their own ground.
constexpr uint32_t kPanelColor = 0xF4EFEA;  // #eaeff4
constexpr uint32_t kInkColor = 0x3D2D1F;    // #1f2d3d
constexpr uint32_t kFieldColor = 0xFFFFFF;
constexpr const char* kFontName = "Liberation Sans";
constexpr float kFontSize = 8.25f;

void ApplyLook(vb::Control& control) {
  control.SetFont(kFontName, kFontSize);
  if (dynamic_cast<vb::CommandButton*>(&control)) return;
  if (dynamic_cast<vb::TextBox*>(&control)) {
    control.SetBackColor(kFieldColor);
    return;
  }
  control.SetBackColor(control.Container() ? kPanelColor : kBodyColor);
  control.SetForeColor(kInkColor);
  if (auto* label = dynamic_cast<vb::Label*>(&control)) label->SetTransparent(true);
}

}  // namespace

void frmSettings::Design() {
  SetCaption("Corvane Settings");
  SetBackColor(kBodyColor);
  // A fixed dialog, as the About window is: the controls are placed for this one size.
  SetBorderStyle(3);
  Move(0, 0, 9000, 9240);

  Frame1.SetCaption("General Settings");
  Frame1.Move(180, 120, 8640, 3285);
  Label1.SetCaption("- Undo/Backup:");
  Label1.Move(180, 450, 3000, 255);
  // Two lines high: at this width the caption needs two.
  chkDoBackup.Move(360, 720, 8100, 450);
  chkCleanBackup.Move(360, 1200, 8100, 255);
  // Under the caption's text, as the boxes that depend on a box stand.
  lblBackupFolder.Move(630, 1455, 7830, 255);
  Label4.SetCaption("- Filtering Rules:");
  Label4.Move(180, 1860, 3000, 255);
  Label5.Move(360, 2205, 660, 255);
  txtStringReplacePart_old.Move(1050, 2145, 2550, 315);
  Label6.Move(3780, 2205, 420, 255);
  txtStringReplacePart_new.Move(4230, 2145, 2550, 315);
  chkUpperCase.Move(360, 2580, 3000, 255);
  chkNaturalOrder.Move(360, 2880, 8100, 255);

  // The dependent boxes are indented so that their check marks stand under the caption of the
  // box that enables them; the second column lines up with "With" above.
  Frame2.SetCaption("Picture Settings");
  Frame2.Move(180, 3525, 8640, 2175);
  Label2.SetCaption("- JPG EXIF Info:");
  Label2.Move(180, 450, 3000, 255);
  chkReadExifData.Move(360, 720, 4800, 255);
  chkExifPrefix.Move(630, 1050, 3060, 255);
  chkExifSuffix.Move(630, 1350, 3060, 255);
  chkExifUSDate.Move(3780, 1050, 3330, 255);
  chkExifEuroDate.Move(3780, 1350, 3330, 255);
  lblSeparationCharacter.Move(630, 1770, 1860, 255);
  txtExifSeparChar.Move(2580, 1710, 375, 315);
  // The picture's own size (64 x 64), so it fills the box's border evenly.
  Picture1.Move(7440, 780, 960, 960);

  Frame3.SetCaption("Song Settings");
  Frame3.Move(180, 5820, 8640, 2685);
  Label3.SetCaption("- MP3 ID3V1 Tag Info:");
  Label3.Move(180, 450, 3000, 255);
  // Narrower than its caption with the blanks, so that the note in brackets starts the second
  // line.
  chkMP3IDV1Tag.Move(360, 720, 5700, 450);
  // The fallback belongs to the tag box above it, so it stands with the boxes that box enables.
  chkMP3IDV2Fallback.Move(630, 1230, 6480, 255);
  chkMP3Artist.Move(630, 1560, 3060, 255);
  chkMP3Album.Move(630, 1860, 3060, 255);
  chkMP3Track.Move(3780, 1560, 3330, 255);
  chkMP3Title.Move(3780, 1860, 3330, 255);
  lblSeparationCharacter2.Move(630, 2280, 1860, 255);
  txtID3V1SeparChar.Move(2580, 2220, 1080, 315);

  cmdCloseSettings.SetCaption("OK");
  cmdCloseSettings.Move(7620, 8685, 1200, 375);
  // Escape closes the window as OK does, so the options are written all the same.
  cmdCloseSettings.SetCancel(true);

  Picture1.SetAccessibleName("Picture Settings");

  for (vb::Control* control : Controls()) ApplyLook(*control);
}
