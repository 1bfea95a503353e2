// Corvane: with a command word or an option it is the command line and makes no window; alone,
// or with a folder, the first window is the splash and the program ends when its last window is
// closed.
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/own_controls.h"
#include "app/program.h"
#include "cli/command_line.h"
#include "cli/session.h"
#include "platform/files/files.h"
#include "platform/qt/application.h"
#include "settings/app_settings.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (cli::AsksForInformationOnly(args)) {
    cli::Io io = cli::StandardIo();
    return cli::RunCommandLine(args, io);
  }
  // Installed, the program's folder is the user's configuration folder; a first start there
  // takes the shipped settings.ini as its defaults.
  win::PrepareAppPath({settings::kSettingsFileName});
  if (cli::WantsCommandLine(args)) {
    cli::Io io = cli::StandardIo();
    return cli::RunCommandLine(args, io);
  }
  std::string startFolder;
  if (!args.empty()) {
    std::string error;
    if (args.size() > 1 || !cli::WindowFolder(args.front(), startFolder, error)) {
      cli::Io io = cli::StandardIo();
      io.err("corvane: " + (error.empty() ? std::string("one folder only") : error) + "\n");
      return cli::kBadUsage;
    }
  }
  // The one options record, alive from start to exit.
  static AppSettings settings;
  app::Program program(settings);
  program.SetStartFolder(startFolder);
  return vb::RunApplication(
      argc, argv,
      [&program] {
        app::RegisterOwnControls();
        program.Start();
      },
      app::kProgramIcon);
}
