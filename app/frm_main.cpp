// The main window's construction: its controls as designed, the engine's view of them, and the
// events of every control bound to the window's handlers.
#include "app/frm_main.h"
#include "engine/rename_command.h"
#include "engine/undo.h"

#include <utility>

namespace app {

namespace {

vb::MouseHandler OnMouse(std::function<void()> handler) {
  return [handler = std::move(handler)](int, int, float, float) { handler(); };
}

}  // namespace

frmMain::frmMain(AppSettings& settings, MainWindowLinks links, std::string settingsFile)
    : vb::Form("frmMain"),
      settings_(settings),
      links_(std::move(links)),
      settingsFile_(std::move(settingsFile)),
      controls_(engine::ControlsOf(*this)),
      engine_{state_, controls_, settings} {
  for (std::size_t i = 0; i < txtHelpMP3Text.size(); ++i)
    controls_.txtHelpMP3Text[i] = txtHelpMP3Text[i].get();
  Design();
  WireOptionEvents();
  WireNavigationEvents();
  WireSkinEvents();
  WireEngineEvents();
  WireDropEvents();
  Load = [this] { frmMain_Form_Load(); };
  Unload_ = [this] { frmMain_Form_Unload(); };
}

frmMain::~frmMain() = default;

void frmMain::WireOptionEvents() {
  chkExtensionOriginal.MouseDown = OnMouse([this] { frmMain_chkExtensionOriginal_MouseDown(); });
  chkExtensionOriginal.MouseUp = OnMouse([this] { frmMain_chkExtensionOriginal_MouseUp(); });
  chkExtensionOriginal.Click = [this] { KeepPressedBoxChecked(chkExtensionOriginal); };
  lblExtensionOriginal.Click = [this] { frmMain_lblExtensionOriginal_Click(); };
  chkExtensionCustom.MouseDown = OnMouse([this] { frmMain_chkExtensionCustom_MouseDown(); });
  chkExtensionCustom.MouseUp = OnMouse([this] { frmMain_chkExtensionCustom_MouseUp(); });
  chkExtensionCustom.Click = [this] { KeepPressedBoxChecked(chkExtensionCustom); };
  lblExtensionCustom.Click = [this] { frmMain_lblExtensionCustom_Click(); };
  chkExtensionOnly.MouseDown = OnMouse([this] { frmMain_chkExtensionOnly_MouseDown(); });
  chkExtensionOnly.MouseUp = OnMouse([this] { frmMain_chkExtensionOnly_MouseUp(); });
  chkExtensionOnly.Click = [this] { frmMain_chkExtensionOnly_Click(); };
  chkRunFiltering.Click = [this] { frmMain_chkRunFiltering_Click(); };
  txtMasterName.Change = [this] { frmMain_txtMasterName_Change(); };
  txtCounter.Change = [this] { frmMain_txtCounter_Change(); };
  txtCustomExtension.Change = [this] { frmMain_txtCustomExtension_Change(); };
}

void frmMain::WireNavigationEvents() {
  drv1.Change = [this] { frmMain_drv1_Change(); };
  dir1.Click = [this] { frmMain_dir1_Click(); };
  dir1.Change = [this] { frmMain_dir1_Change(); };
  txtPath.Change = [this] { frmMain_txtPath_Change(); };
  lstCurFileNames.Click = [this] { frmMain_lstCurFileNames_Click(); };
  imgThumb.Click = [this] { frmMain_imgThumb_Click(); };
}

void frmMain::WireSkinEvents() {
  MouseDown = OnMouse([this] { frmMain_Form_MouseDown(); });
  MouseMove = OnMouse([this] { frmMain_Form_MouseMove(); });
  imgBackground.MouseDown = MouseDown;
  imgBackground.MouseMove = MouseMove;
  struct Hover {
    vb::Image& image;
    void (frmMain::*handler)();
  };
  const Hover hovers[] = {
      {cmdSettingsButton, &frmMain::frmMain_cmdSettingsButton_MouseMove},
      {cmdHelpButton, &frmMain::frmMain_cmdHelpButton_MouseMove},
      {cmdAboutButton, &frmMain::frmMain_cmdAboutButton_MouseMove},
      {cmdMinButton, &frmMain::frmMain_cmdMinButton_MouseMove},
      {cmdCloseButton, &frmMain::frmMain_cmdCloseButton_MouseMove},
      {cmdRenameFilesButton, &frmMain::frmMain_cmdRenameFilesButton_MouseMove},
      {cmdRenameSourceFolderButton, &frmMain::frmMain_cmdRenameSourceFolderButton_MouseMove},
      {cmdUndoButton, &frmMain::frmMain_cmdUndoButton_MouseMove},
      {cmdYesButton, &frmMain::frmMain_cmdYesButton_MouseMove},
      {cmdCancelButton, &frmMain::frmMain_cmdCancelButton_MouseMove},
      {imgConfirm, &frmMain::frmMain_imgConfirm_MouseMove},
      {imgThumb, &frmMain::frmMain_imgThumb_MouseMove},
  };
  for (const Hover& h : hovers)
    h.image.MouseMove = OnMouse([this, f = h.handler] { (this->*f)(); });
  Label1.MouseMove = OnMouse([this] { frmMain_Label1_MouseMove(); });
  lblStatus.MouseMove = OnMouse([this] { frmMain_lblStatus_MouseMove(); });

  // A click on a plain image acts as pointing at it and clicking its highlighted twin. The plain
  // image may have appeared under a pointer that has not moved since (a waiting undo after a
  // message closed with the keyboard), and a screen reader presses the image it finds shown.
  const std::pair<vb::Image*, vb::Image*> pairs[] = {
      {&cmdSettingsButton, &cmdSettingsButton2},
      {&cmdHelpButton, &cmdHelpButton2},
      {&cmdAboutButton, &cmdAboutButton2},
      {&cmdMinButton, &cmdMinButton2},
      {&cmdCloseButton, &cmdCloseButton2},
      {&cmdRenameFilesButton, &cmdRenameFilesButton2},
      {&cmdRenameSourceFolderButton, &cmdRenameSourceFolderButton2},
      {&cmdUndoButton, &cmdUndoButton2},
      {&cmdYesButton, &cmdYesButton2},
      {&cmdCancelButton, &cmdCancelButton2},
  };
  for (const auto& [normalImage, hoverImage] : pairs) {
    // Named copies: clang takes no structured binding into a lambda's capture list.
    normalImage->Click = [normal = normalImage, hover = hoverImage] {
      normal->UserMouseMove(0, 0, 1, 1);
      hover->UserClick();
    };
  }
  cmdSettingsButton2.Click = [this] { frmMain_cmdSettingsButton2_Click(); };
  cmdHelpButton2.Click = [this] { frmMain_cmdHelpButton2_Click(); };
  cmdAboutButton2.Click = [this] { frmMain_cmdAboutButton2_Click(); };
  cmdMinButton2.Click = [this] { frmMain_cmdMinButton2_Click(); };
  cmdCloseButton2.Click = [this] { frmMain_cmdCloseButton2_Click(); };
  cmdRenameSourceFolderButton2.Click = [this] { frmMain_cmdRenameSourceFolderButton2_Click(); };
  cmdRenameSourceFolderButtonSmall.Click = [this] {
    frmMain_cmdRenameSourceFolderButtonSmall_Click();
  };
}

void frmMain::WireEngineEvents() {
  cmdRenameFilesButton2.Click = [this] { engine::frmMain_cmdRenameFilesButton2_Click(engine_); };
  cmdYesButton2.Click = [this] { engine::frmMain_cmdYesButton2_Click(engine_); };
  cmdCancelButton2.Click = [this] { engine::frmMain_cmdCancelButton2_Click(engine_); };
  cmdUndoButton2.Click = [this] { engine::frmMain_cmdUndoButton2_Click(engine_); };
  lstNewFileNames.Scroll = [this] { engine::frmMain_lstNewFileNames_Scroll(engine_); };
  Timer1.Timer_ = [this] { engine::frmMain_Timer1_Timer(engine_); };
}

}  // namespace app
