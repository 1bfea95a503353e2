#include "cli/host_folder.h"

#include <cstring>

#include "cli/session.h"
#include "cli/shown_name.h"
#include "platform/files/files.h"

namespace cli {
namespace {

int Resolve(const std::string& given, bool folder, std::string& host, std::string& win,
            std::string& error) {
  const win::FileStatus status = win::CanonicalHostPath(given, host);
  if (!status.ok()) {
    error = "cannot open \"" + ShownName(given) + "\": " + std::strerror(status.sysErrno);
    return kFileSystemError;
  }
  win = win::ToWinPath(host);
  if (win.empty()) {
    error = "\"" + ShownName(host) + "\" lies outside every drive of the program";
    return kRefused;
  }
  const bool isFolder = win::FolderExists(win);
  if (isFolder != folder) {
    error = "\"" + ShownName(given) + (folder ? "\" is not a folder" : "\" is a folder");
    return kFileSystemError;
  }
  // The lower-cased path the lists work with still names this entry when others differ from it
  // only in case.
  win::RememberSpelling(win);
  return kDone;
}

}  // namespace

int ResolveHostFolder(const std::string& given, std::string& hostFolder, std::string& winFolder,
                      std::string& error) {
  return Resolve(given, true, hostFolder, winFolder, error);
}

int ResolveHostFile(const std::string& given, std::string& winFile, std::string& error) {
  std::string host;
  return Resolve(given, false, host, winFile, error);
}

}  // namespace cli
