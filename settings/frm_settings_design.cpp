// The window's layout in twips (15 per pixel at the reference resolution). Positions of the
// controls inside a frame are relative to that frame.
#include "settings/frm_settings.h"

namespace {

const char* const kDoBackupCaption =
    "Backup files (Slower renaming but safer. The original file names can be restored by "
    "clicking 'Undo'. Also all files are backed up in backup directory)";
const char* const kCleanBackupCaption =
    "Empty backup directory (c:\\windows\\temp\\corvane\\backup) after closing Corvane";

std::string Mp3TagCaption() {
  return "Read Song Data from file MP3 ID3V1 Tag info, if available" + std::string(31, ' ') +
         "(The ID3V1 info will be used for renaming of .mp3 files)";
}

}  // namespace

void frmSettings::Design() {
  SetCaption("Corvane Settings");
  Move(0, 0, 7575, 8055);

  Frame1.SetCaption("General Settings");
  Frame1.Move(120, 120, 7335, 2700);
  Label1.SetCaption("- Undo/Backup:");
  Label1.Move(120, 240, 3000, 255);
  chkDoBackup.SetCaption(kDoBackupCaption);
  chkDoBackup.Move(240, 480, 6975, 615);
  chkCleanBackup.SetCaption(kCleanBackupCaption);
  chkCleanBackup.Move(240, 1110, 6975, 255);
  Label4.SetCaption("- Filtering Rules:");
  Label4.Move(120, 1485, 3000, 255);
  Label5.SetCaption("Replace");
  Label5.Move(240, 1815, 735, 255);
  txtStringReplacePart_old.Move(975, 1770, 2175, 315);
  Label6.SetCaption("With");
  Label6.Move(3270, 1815, 495, 255);
  txtStringReplacePart_new.Move(3765, 1770, 2175, 315);
  chkUpperCase.SetCaption("Smart Casing");
  chkUpperCase.Move(240, 2220, 2415, 255);

  Frame2.SetCaption("Picture Settings");
  Frame2.Move(120, 2940, 7335, 2280);
  Label2.SetCaption("- JPG EXIF Info:");
  Label2.Move(120, 240, 3000, 255);
  chkReadExifData.SetCaption("Read Picture Creation Date from file EXIF info, if available");
  chkReadExifData.Move(240, 480, 6975, 255);
  chkExifPrefix.SetCaption("Add it to New Master Name as Prefix");
  chkExifPrefix.Move(480, 780, 3255, 255);
  chkExifSuffix.SetCaption("Add it to New Master Name as Suffix");
  chkExifSuffix.Move(480, 1050, 3255, 255);
  chkExifUSDate.SetCaption("Use US Date Format (MM-DD-YYYY)");
  chkExifUSDate.Move(3840, 780, 2280, 255);
  chkExifEuroDate.SetCaption("Use EURO Date Format (DD-MM-YYYY)");
  chkExifEuroDate.Move(3840, 1050, 2280, 255);
  lblSeparationCharacter.SetCaption("Separation Character");
  lblSeparationCharacter.Move(480, 1440, 1695, 255);
  txtExifSeparChar.Move(2205, 1395, 375, 315);
  Picture1.Move(6240, 1200, 960, 960);

  Frame3.SetCaption("Song Settings");
  Frame3.Move(120, 5340, 7335, 2100);
  Label3.SetCaption("- MP3 ID3V1 Tag Info:");
  Label3.Move(120, 240, 3000, 255);
  chkMP3IDV1Tag.SetCaption(Mp3TagCaption());
  chkMP3IDV1Tag.Move(240, 480, 6975, 435);
  chkMP3Artist.SetCaption("Use Artist Name");
  chkMP3Artist.Move(480, 990, 3255, 255);
  chkMP3Album.SetCaption("Use Album Name");
  chkMP3Album.Move(480, 1260, 3255, 255);
  chkMP3Track.SetCaption("Use Track Number");
  chkMP3Track.Move(3840, 990, 3255, 255);
  chkMP3Title.SetCaption("Use Title Name");
  chkMP3Title.Move(3840, 1260, 3255, 255);
  lblSeparationCharacter2.SetCaption("Separation Character(s)");
  lblSeparationCharacter2.Move(480, 1650, 1935, 255);
  txtID3V1SeparChar.Move(2445, 1605, 1095, 315);

  cmdCloseSettings.SetCaption("OK");
  cmdCloseSettings.Move(3180, 7560, 1215, 375);
}
