// The one application object of a Qt view test program and its Qt services, made before the
// first test and taken down after the last.
#pragma once

#include "platform/qt/qt_ui_services.h"

namespace vb::qt {

QtUiServices& TestServices();

}  // namespace vb::qt
