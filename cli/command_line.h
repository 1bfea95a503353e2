// The command line, the program's second face over the same engine: `corvane preview|rename|undo`
// with their options, `--help` and `--version`. `corvane` alone and `corvane FOLDER` start the
// window instead.
#pragma once

#include <string>
#include <vector>

#include "cli/io.h"

namespace cli {

// True when the arguments (after the program's name) ask for the command line rather than the
// window: a command word or an option.
bool WantsCommandLine(const std::vector<std::string>& args);
// True for --help and --version, which read and write no file: the program then prepares none
// of its folders.
bool AsksForInformationOnly(const std::vector<std::string>& args);
// Runs the command line; returns the exit code (see Exit in cli/session.h).
int RunCommandLine(const std::vector<std::string>& args, Io& io);

// `corvane FOLDER`: the Windows path of the folder the window opens on. False with `error` set
// when the folder does not exist or lies outside every drive.
bool WindowFolder(const std::string& hostFolder, std::string& winFolder, std::string& error);

}  // namespace cli
