// Paths the user gives on the command line are host paths; the program works on Windows paths
// through the drive table.
#pragma once

#include <string>

namespace cli {

// Resolves `given` (relative, "~", links) into the host folder and its Windows path. Returns an
// exit code: kDone, kRefused for a folder outside every drive, kFileSystemError for one that
// does not exist or is no folder, with a one-line `error`.
int ResolveHostFolder(const std::string& given, std::string& hostFolder, std::string& winFolder,
                      std::string& error);
// The same for a file (the settings file): kDone, kRefused or kFileSystemError.
int ResolveHostFile(const std::string& given, std::string& winFile, std::string& error);

}  // namespace cli
