// Corvane: with a command word or an option it is the command line and makes no window; alone,
// or with a folder, the first window is the splash and the program ends when its last window is
// closed. The window's code lives in the window library, loaded only here when a window is to be
// shown: a command never maps the window system.
#include <string>
#include <vector>

#include "app/window_main.h"
#include "cli/command_line.h"
#include "cli/session.h"
#include "platform/files/files.h"
#include "platform/process/own_library.h"
#include "settings/app_settings.h"

namespace {

int RunWindow(int argc, char** argv, const std::string& startFolder) {
  std::string error;
  const auto run = reinterpret_cast<app::RunWindowEntry>(
      win::OwnLibrarySymbol(app::kWindowLibrary, app::kRunWindowSymbol, error));
  if (run == nullptr) {
    cli::Io io = cli::StandardIo();
    io.err("corvane: cannot show the window: " + error + "\n");
    return 1;
  }
  return run(argc, argv, startFolder);
}

}  // namespace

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
  return RunWindow(argc, argv, startFolder);
}
