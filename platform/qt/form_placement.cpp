// Where a form's window opens: centred over another form's window or the screen, inside the
// screen's work area.
#include "platform/controls/start_up_position.h"
#include "platform/qt/form_view.h"
#include "platform/qt/units.h"
#include "platform/qt/window_placement.h"

namespace vb::qt {

void FormView::PlaceAtStartUp() {
  const int position = form_.StartUpPosition();
  if (position != vbStartUpOwner && position != vbStartUpScreen) return;
  const QWidget* over = nullptr;
  if (position == vbStartUpOwner)
    over = dynamic_cast<FormView*>(win::FindWindowHost(form_.StartUpOver()));
  // The window manager's frame is known only once it has framed the window: before the first
  // show the window is placed by its inner size, and placed again when it first paints.
  if (!isVisible()) placePending_ = true;
  const QPoint corner = CentredCorner(*this, over);
  if (corner == pos()) return;
  form_.Move(corner.x() * TwipsPerPixelX(), corner.y() * TwipsPerPixelY(), form_.Width(),
             form_.Height());
}

}  // namespace vb::qt
