// The corner at which a top-level window opens centred over another window (or the screen) and
// inside the screen's work area (the screen less its panels), its frame included.
#pragma once

#include <QPoint>
#include <QWidget>

namespace vb::qt {

// The frame's top-left corner for `window` centred over `over` (the primary screen when null,
// hidden or minimised), moved inside the work area of the screen it is centred on. Before the
// window manager has framed the window, its frame counts as nothing.
QPoint CentredCorner(const QWidget& window, const QWidget* over);

// Centres `window` over `over` each time it is shown, and once more when it first paints after
// that, by which time the window manager has framed it. The helper is owned by `window`.
void CentreWhenShown(QWidget& window, const QWidget* over);

}  // namespace vb::qt
