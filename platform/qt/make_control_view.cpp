#include "platform/qt/control_views.h"

namespace vb::qt {

std::unique_ptr<ControlView> MakeControlView(Control& control, QWidget* parent) {
  // Most derived kinds first: a picture box is an image, and so on.
  if (auto* c = dynamic_cast<Label*>(&control)) return MakeLabelView(*c, parent);
  if (auto* c = dynamic_cast<TextBox*>(&control)) return MakeTextBoxView(*c, parent);
  if (auto* c = dynamic_cast<CheckBox*>(&control)) return MakeCheckBoxView(*c, parent);
  if (auto* c = dynamic_cast<ListBox*>(&control)) return MakeListBoxView(*c, parent);
  if (auto* c = dynamic_cast<Image*>(&control)) return MakeImageView(*c, parent);
  if (auto* c = dynamic_cast<Frame*>(&control)) return MakeFrameView(*c, parent);
  if (auto* c = dynamic_cast<CommandButton*>(&control)) return MakeCommandButtonView(*c, parent);
  if (auto* c = dynamic_cast<ProgressBar*>(&control)) return MakeProgressBarView(*c, parent);
  if (auto* c = dynamic_cast<DriveListBox*>(&control)) return MakeDriveListView(*c, parent);
  if (auto* c = dynamic_cast<DirListBox*>(&control)) return MakeDirListView(*c, parent);
  return nullptr;  // a timer, or a kind without a face
}

}  // namespace vb::qt
