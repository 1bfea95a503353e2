// Corvane: the first window is the splash; the program ends when its last window is closed.
#include "app/artwork.h"
#include "app/own_controls.h"
#include "app/program.h"
#include "platform/files/files.h"
#include "platform/qt/application.h"
#include "settings/app_settings.h"

int main(int argc, char** argv) {
  // Installed, the program's folder is the user's configuration folder; a first start there
  // takes the shipped settings.ini as its defaults.
  win::PrepareAppPath({settings::kSettingsFileName});
  // The one options record, alive from start to exit.
  static AppSettings settings;
  app::Program program(settings);
  return vb::RunApplication(
      argc, argv,
      [&program] {
        app::RegisterOwnControls();
        program.Start();
      },
      app::kProgramIcon);
}
