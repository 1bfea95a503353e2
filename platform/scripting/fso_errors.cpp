#include <cctype>

#include "platform/scripting/file_system_object.h"
#include "platform/scripting/fso_items.h"

namespace win::scripting {

namespace {

const char* Describe(int number) {
  switch (number) {
    case kErrBadFileName:
      return "Bad file name or number";
    case kErrFileNotFound:
      return "File not found";
    case kErrDeviceIo:
      return "Device I/O error";
    case kErrDeviceUnavailable:
      return "Device unavailable";
    case kErrPermissionDenied:
      return "Permission denied";
    case kErrPathNotFound:
      return "Path not found";
  }
  return "Unexpected error";
}

}  // namespace

HRESULT RaiseError(DispatchCall& call, int number) {
  return call.Raise(number, "Scripting", Describe(number));
}

HRESULT RaiseFileError(DispatchCall& call, const FileStatus& status, int missing) {
  switch (status.error) {
    case FileError::InvalidName:
      return RaiseError(call, kErrBadFileName);
    case FileError::NotReady:
      return RaiseError(call, kErrDeviceUnavailable);
    case FileError::AccessDenied:
      return RaiseError(call, kErrPermissionDenied);
    case FileError::Io:
      return RaiseError(call, kErrDeviceIo);
    default:
      return RaiseError(call, missing);
  }
}

char DriveLetterOf(const std::string& drive) {
  if (drive.empty() || !std::isalpha(static_cast<unsigned char>(drive[0]))) return 0;
  if (drive.size() > 1 && drive[1] != ':') return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
}

std::string DisplayPath(const std::string& realWin) {
  std::string path = realWin;
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (!path.empty()) path[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

std::string ParentPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos || slash + 1 >= path.size()) return "";
  return slash == 2 ? path.substr(0, 3) : path.substr(0, slash);
}

}  // namespace win::scripting
