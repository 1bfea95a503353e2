// The makers of the views of each kind of control (one source file per kind).
#pragma once

#include <memory>

#include "platform/controls/controls.h"
#include "platform/qt/control_view.h"

namespace vb::qt {

std::unique_ptr<ControlView> MakeLabelView(Label& label, QWidget* parent);
std::unique_ptr<ControlView> MakeTextBoxView(TextBox& box, QWidget* parent);
std::unique_ptr<ControlView> MakeCheckBoxView(CheckBox& box, QWidget* parent);
std::unique_ptr<ControlView> MakeListBoxView(ListBox& list, QWidget* parent);
std::unique_ptr<ControlView> MakeImageView(Image& image, QWidget* parent);
std::unique_ptr<ControlView> MakeFrameView(Frame& frame, QWidget* parent);
std::unique_ptr<ControlView> MakeCommandButtonView(CommandButton& button, QWidget* parent);
std::unique_ptr<ControlView> MakeProgressBarView(ProgressBar& bar, QWidget* parent);
std::unique_ptr<ControlView> MakeDriveListView(DriveListBox& drives, QWidget* parent);
std::unique_ptr<ControlView> MakeDirListView(DirListBox& dirs, QWidget* parent);

}  // namespace vb::qt
