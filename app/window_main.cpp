#include "app/window_main.h"

#include "app/artwork.h"
#include "app/look.h"
#include "app/own_controls.h"
#include "app/program.h"
#include "platform/qt/application.h"
#include "settings/app_settings.h"

extern "C" __attribute__((visibility("default"))) int CorvaneRunWindow(
    int argc, char** argv, const std::string& startFolder) {
  // The one options record, alive from start to exit.
  static AppSettings settings;
  app::Program program(settings);
  program.SetStartFolder(startFolder);
  return vb::RunApplication(
      argc, argv,
      [&program] {
        vb::SetToolTipFont(app::kUiFontName, app::kUiFontSize);
        app::RegisterOwnControls();
        program.Start();
      },
      app::kProgramIcon);
}

namespace {
// The entry keeps the loader's type: a change of either fails here, not at run time.
[[maybe_unused]] constexpr app::RunWindowEntry kEntry = &CorvaneRunWindow;
}  // namespace
