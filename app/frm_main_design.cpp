// The main window's controls as designed: positions in twips, first captions and states, and the
// stacking in which the control created first lies in front.
#include <vector>

#include "app/artwork.h"
#include "app/frm_main.h"
#include "app/look.h"

namespace app {

namespace {

void Place(vb::Control& c, int left, int top, int width, int height) {
  c.Move(left, top, width, height);
}

void DesignLabel(vb::Label& label, const std::string& text, int left, int top, int width,
                 int height) {
  label.SetCaption(text);
  label.SetTransparent(true);
  label.SetWordWrap(false);
  label.SetForeColor(kLabelTextColor);
  label.SetFont(kUiFontName, kUiFontSize);
  Place(label, left, top, width, height);
}

// A white box in the window's font: the text boxes, the lists and the folder lists.
void DesignBox(vb::Control& box, int left, int top, int width, int height) {
  box.SetBackColor(kWhite);
  box.SetFont(kUiFontName, kUiFontSize);
  Place(box, left, top, width, height);
}

}  // namespace

void frmMain::Design() {
  SetCaption("Corvane ");
  SetBorderStyle(0);
  // The skin's picture is 780 x 660 pixels; the window holds it whole at the reference
  // resolution, and the region cuts it to its rounded outline.
  Move(0, 0, kMainWidthTwips, kMainHeightTwips);
  DesignConfirmPanel();
  DesignImageButtons();
  DesignInputs();
  DesignDisplays();
  for (auto& box : txtHelpMP3Text) box->SetVisible(false);
  Timer1.SetInterval(300);
  Timer1.SetTimerEnabled(true);
  Place(imgBackground, 0, 0, kMainWidthTwips, kMainHeightTwips);
  imgBackground.SetStretch(true);
  LoadArtwork();
  NameForScreenReaders();
  StackLikeDesign();
}

// The names a screen reader says: an image button's caption as its picture shows it, a text
// box's label beside it. Both images of a pair carry the name; only one is shown at a time.
void frmMain::NameForScreenReaders() {
  struct Named {
    vb::Control& control;
    const char* name;
  };
  const Named named[] = {
      {cmdSettingsButton, "Settings"},
      {cmdSettingsButton2, "Settings"},
      {cmdHelpButton, "Help"},
      {cmdHelpButton2, "Help"},
      {cmdAboutButton, "About"},
      {cmdAboutButton2, "About"},
      {cmdMinButton, "Minimise"},
      {cmdMinButton2, "Minimise"},
      {cmdCloseButton, "Close"},
      {cmdCloseButton2, "Close"},
      {cmdRenameSourceFolderButton, "Rename Source Folder Too"},
      {cmdRenameSourceFolderButton2, "Rename Source Folder Too"},
      {cmdRenameSourceFolderButtonSmall, "Folder Will Be Renamed"},
      {cmdRenameFilesButton, "Rename Files"},
      {cmdRenameFilesButton2, "Rename Files"},
      {cmdUndoButton, "Undo"},
      {cmdUndoButton2, "Undo"},
      {cmdUndoButton3, "Undo (not available)"},
      {cmdYesButton, "Yes"},
      {cmdYesButton2, "Yes"},
      {cmdCancelButton, "Cancel"},
      {cmdCancelButton2, "Cancel"},
      {frmConfirm, "PLEASE CONFIRM CHANGES!"},
      {imgConfirm, "PLEASE CONFIRM CHANGES!"},
      {imgThumb, "Thumbnail"},
      {imgBackground, "Corvane"},
      {txtPath, "Path"},
      {txtMasterName, "New Master Name"},
      {txtCounter, "Start Counter"},
      {txtCustomExtension, "Custom Extension"},
      {chkExtensionOnly, "Rename Extension Only"},
      {chkExtensionOriginal, "Original Extension"},
      {chkExtensionCustom, "Custom Extension"},
      {chkRunFiltering, "Run Filtering Rules Only (from Settings)"},
      {drv1, "Device"},
      {dir1, "Folder"},
      {lstCurFileNames, "Current File Name(s)"},
      {lstNewFileNames, "New File Name(s)"},
      {prgBar1, "Progress"},
  };
  for (const Named& n : named) n.control.SetAccessibleName(n.name);
}

void frmMain::DesignConfirmPanel() {
  Place(frmConfirm, 7800, 2040, 2700, 690);
  frmConfirm.SetBorderStyle(false);
  frmConfirm.SetCaption("");
  frmConfirm.SetVisible(false);
  Label1.SetCaption("PLEASE CONFIRM CHANGES!");
  Label1.SetTransparent(true);
  Label1.SetWordWrap(false);
  Label1.SetAlignment(2);
  Label1.SetForeColor(kConfirmTextColor);
  Label1.SetFont(kUiFontName, kConfirmFontSize, true);
  Place(Label1, 0, 45, 2700, 240);
  Place(imgConfirm, 0, 0, 2700, 690);
  Place(cmdYesButton, 120, 310, 1125, 300);
  Place(cmdYesButton2, 120, 310, 1125, 300);
  Place(cmdCancelButton, 1440, 310, 1125, 300);
  Place(cmdCancelButton2, 1440, 310, 1125, 300);
  cmdYesButton2.SetVisible(false);
  cmdCancelButton2.SetVisible(false);
}

void frmMain::DesignImageButtons() {
  struct Pair {
    vb::Image& normal;
    vb::Image& hover;
    int left, top, width, height;
  };
  const Pair pairs[] = {
      {cmdSettingsButton, cmdSettingsButton2, 1320, 240, 1125, 300},
      {cmdHelpButton, cmdHelpButton2, 2520, 240, 1125, 300},
      {cmdAboutButton, cmdAboutButton2, 3720, 240, 1125, 300},
      {cmdMinButton, cmdMinButton2, 9720, 240, 300, 300},
      {cmdCloseButton, cmdCloseButton2, 10080, 240, 300, 300},
      {cmdRenameSourceFolderButton, cmdRenameSourceFolderButton2, 7800, 1440, 2700, 570},
      {cmdRenameFilesButton, cmdRenameFilesButton2, 7800, 2040, 2700, 570},
      {cmdUndoButton, cmdUndoButton2, 10680, 1560, 600, 1200},
  };
  for (const Pair& p : pairs) {
    Place(p.normal, p.left, p.top, p.width, p.height);
    Place(p.hover, p.left, p.top, p.width, p.height);
    p.hover.SetVisible(false);
  }
  // The undo button shows itself on the first pointer movement over the window body.
  cmdUndoButton.SetVisible(false);
  Place(cmdRenameSourceFolderButtonSmall, 7995, 1485, 2295, 480);
  cmdRenameSourceFolderButtonSmall.SetVisible(false);
  Place(cmdUndoButton3, 10680, 1560, 600, 1200);
  cmdUndoButton3.SetVisible(true);
  Place(imgThumb, 10605, 720, 885, 780);
  imgThumb.SetEnabled(false);
}

void frmMain::DesignInputs() {
  DesignLabel(lblPath, "Path:", 360, 840, 615, 255);
  DesignBox(txtPath, 360, 1080, 10095, 285);
  txtPath.SetTabIndex(0);
  DesignLabel(lblNewMasterName, "New Master Name:", 360, 1440, 1695, 255);
  DesignBox(txtMasterName, 360, 1680, 2895, 330);
  txtMasterName.SetTabIndex(2);
  DesignLabel(lblExtensionOnly, "Rename Extension Only:", 3840, 1560, 2175, 255);
  Place(chkExtensionOnly, 3840, 1800, 255, 255);
  chkExtensionOnly.SetTabIndex(8);
  DesignLabel(lblStartCounter, "Start Counter:", 6120, 1560, 1215, 255);
  DesignBox(txtCounter, 6120, 1800, 645, 285);
  txtCounter.SetMaxLength(6);
  txtCounter.SetText("0");
  txtCounter.SetTabIndex(13);
  DesignLabel(lblExtension, ".xxxx", 3240, 1725, 555, 375);
  lblExtension.SetVisible(false);
  DesignLabel(lblExtensionChkBox, "Extension:", 3840, 2160, 1455, 255);
  Place(chkExtensionOriginal, 3840, 2400, 210, 255);
  chkExtensionOriginal.SetValue(1);
  chkExtensionOriginal.SetTabIndex(3);
  DesignLabel(lblExtensionOriginal, "Original", 4080, 2430, 735, 255);
  Place(chkExtensionCustom, 4920, 2400, 210, 255);
  chkExtensionCustom.SetTabIndex(4);
  DesignLabel(lblExtensionCustom, "Custom", 5160, 2430, 615, 255);
  DesignBox(txtCustomExtension, 5760, 2400, 495, 255);
  txtCustomExtension.SetTabIndex(5);
  DesignLabel(lblFilterChkBox, "Run Filtering Rules Only (from Settings):", 3840, 2760, 3855, 255);
  Place(chkRunFiltering, 3840, 3000, 210, 255);
  chkRunFiltering.SetTabIndex(37);
  DesignLabel(lblDevice, "Device:", 360, 2160, 615, 255);
  DesignBox(drv1, 360, 2400, 3375, 315);
  DesignBox(dir1, 360, 2760, 3375, 6615);
}

void frmMain::DesignDisplays() {
  DesignLabel(lblTitleCurrentFileNames, " Current File Name(s):", 4680, 3240, 2055, 255);
  DesignBox(lstCurFileNames, 3840, 3480, 3735, 5910);
  // The engine gives the list its files in its own order (ListFolder); the list keeps it.
  lstCurFileNames.SetMultiSelect(2);
  DesignLabel(lblTitleNewFileNames, " New File Name(s):", 8760, 3240, 1695, 255);
  DesignBox(lstNewFileNames, 7680, 3480, 3705, 5910);
  DesignLabel(lblStatus, "Ready...", 7800, 2760, 3615, 255);
  lblStatus.SetForeColor(kStatusTextColor);
  lblStatus.SetFont(kStatusFontName, kUiFontSize);
  // While the confirmation is shown it takes the status line's place, in its colours.
  DesignLabel(lblConfirmCount, "", 7800, 2760, 3615, 255);
  lblConfirmCount.SetForeColor(kStatusTextColor);
  lblConfirmCount.SetFont(kStatusFontName, kUiFontSize);
  lblConfirmCount.SetVisible(false);
  Place(prgBar1, 7800, 3000, 3585, 255);
  DesignLabel(lblTitleCurrentSourceFolderName, "Current Source Folder Name:", 3840, 9450, 1935,
              kSmallHeadingHeight);
  DesignLabel(lblCurSourceFolderName, "-", 5760, 9450, 1695, 255);
  DesignLabel(lblTitleNrOfFilesInSourceFolder, "Nr. Of Files In Source Folder:", 3840, 9600, 1935,
              kSmallHeadingHeight);
  DesignLabel(lblNrOfFilesInSourceFolder, "0", 5760, 9600, 1695, 195);
  DesignLabel(lblTitleNewSourceFolderName, "New Source Folder Name:", 7680, 9450, 1695,
              kSmallHeadingHeight);
  DesignLabel(lblNewSourceFolderName, "Option Not Selected", 9360, 9450, 1815, 195);
  for (vb::Label* small :
       {&lblTitleCurrentSourceFolderName, &lblCurSourceFolderName, &lblTitleNrOfFilesInSourceFolder,
        &lblNrOfFilesInSourceFolder, &lblTitleNewSourceFolderName, &lblNewSourceFolderName}) {
    small->SetFont(kUiFontName, kSmallFontSize);
  }
}

void frmMain::LoadArtwork() {
  vb::Image* const pictured[] = {
      &imgConfirm,
      &cmdYesButton,
      &cmdYesButton2,
      &cmdCancelButton,
      &cmdCancelButton2,
      &cmdSettingsButton,
      &cmdSettingsButton2,
      &cmdHelpButton,
      &cmdHelpButton2,
      &cmdAboutButton,
      &cmdAboutButton2,
      &cmdMinButton,
      &cmdMinButton2,
      &cmdCloseButton,
      &cmdCloseButton2,
      &cmdRenameSourceFolderButton,
      &cmdRenameSourceFolderButton2,
      &cmdRenameSourceFolderButtonSmall,
      &cmdRenameFilesButton,
      &cmdRenameFilesButton2,
      &cmdUndoButton,
      &cmdUndoButton2,
      &cmdUndoButton3,
  };
  for (vb::Image* image : pictured) {
    image->SetStretch(true);
    image->SetPicture(ArtPicture(image->Name()));
  }
}

// The window's design stacks the control created first in front; the toolkit stacks the one
// created last in front. Bringing each control to the front from the last to the first turns
// one order into the other.
void frmMain::StackLikeDesign() {
  const std::vector<vb::Control*> created = Controls();
  for (auto it = created.rbegin(); it != created.rend(); ++it) (*it)->ZOrder(0);
}

}  // namespace app
