#include "app/own_controls.h"

#include "platform/com/inproc_server.h"

namespace app {

void RegisterOwnControls() {
  win::RegisterServerIfMissing(kKestrelProgId, win::OwnServerLibrary(kKestrelLibrary));
}

}  // namespace app
