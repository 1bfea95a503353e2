// What a screen reader finds in the windows (Qt's accessibility, AT-SPI on Linux): the controls
// that the views draw themselves are given the role of what they stand for (check box, push
// button, picture, group, window), their caption as their name, their state, and the action a
// user takes with the pointer.
#pragma once

class QWidget;

namespace vb {
class Control;
}

namespace vb::qt {

// The face of a control that its view draws itself; the accessible interface reads the control
// through it.
class ControlFace {
 public:
  virtual ~ControlFace() = default;
  virtual Control& FaceOf() const = 0;
};

// Installs the interfaces for our widgets into Qt's accessibility (once per application).
void InstallAccessibleControls();

// Tell a listening screen reader that a box's checked state, or a control's name, changed.
void TellScreenReaderChecked(QWidget& widget);
void TellScreenReaderNamed(QWidget& widget);

}  // namespace vb::qt
