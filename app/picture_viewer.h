// The full-screen picture viewer: its two windows, made afresh at every opening, and the
// routines they share, ShowPicture and EndPictureView. The viewer reads the list of current
// names and the file count of the main window and keeps no list of its own.
#pragma once

#include <memory>
#include <string>

#include "app/current_picture.h"
#include "platform/controls/controls.h"

namespace app {

class frmShowPic;
class frmPicControl;

// What the viewer reads and writes of the main window.
struct ViewerMainWindow {
  vb::Form& form;
  vb::ListBox& lstCurFileNames;
  vb::Label& lblNrOfFilesInSourceFolder;
};

class PictureViewer {
 public:
  PictureViewer(ViewerMainWindow main, CurrentPicture& picture);
  ~PictureViewer();
  PictureViewer(const PictureViewer&) = delete;
  PictureViewer& operator=(const PictureViewer&) = delete;

  // Replaces a window that is not loaded by a fresh one, as designed (the thumbnail's click
  // opens the viewer on fresh windows).
  void FreshWindows();
  // The two windows, made when they do not exist yet.
  frmShowPic& ShowPic();
  frmPicControl& PicControl();
  // Whether the windows exist and are loaded now (without making them).
  bool IsOpen() const;
  CurrentPicture& Picture() { return picture_; }
  vb::Form& MainWindow() { return main_.form; }

  // Loads, fits and centres the current picture, fills the panel's labels and shows the picture
  // window.
  void ShowPicture();
  // Puts the main window back to normal and the current picture back to where viewing began.
  void EndPictureView();

  // One step to the next (+1) or previous (-1) picture entry of the list, wrapping at both ends
  // and skipping entries that are not pictures; `stopsSlideshow` for the buttons, not the tick.
  void Step(int direction, bool stopsSlideshow);

  // The picture window closed, whatever closed it: the panel goes and the main window returns.
  void PictureWindowClosed();
  // The pointer moved onto the picture window: no panel button is hovered any more.
  void PointerLeftPanel();
  // Unloads both windows (the main window closes).
  void Close();

 private:
  int FileCount() const;
  // Decodes the picture that a forward step would show next, while this one is on screen.
  void PrefetchNext();

  ViewerMainWindow main_;
  CurrentPicture& picture_;
  std::unique_ptr<frmShowPic> showPic_;
  std::unique_ptr<frmPicControl> picControl_;
};

}  // namespace app
