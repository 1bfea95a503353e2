// The objects the file-system object hands out, and the classic errors of its members.
#pragma once

#include <string>

#include "platform/com/dispatch_object.h"
#include "platform/files/files.h"

namespace win::scripting {

// Ends the call with the error that the file-system object gives for `status`; `missing` is the
// error for a path that does not exist (53 for files, 76 for folders).
HRESULT RaiseFileError(DispatchCall& call, const FileStatus& status, int missing);
HRESULT RaiseError(DispatchCall& call, int number);

// The drive letter (lower case) of a drive name ("c", "C:", "c:\photos"); 0 when the
// text is none.
char DriveLetterOf(const std::string& drive);
// The Windows path as the objects show it: the drive letter in capitals, no trailing backslash
// except after a drive ("C:\").
std::string DisplayPath(const std::string& realWin);
// The folder holding `path` ("C:\photos" for "C:\photos\a.jpg", "C:\" for "C:\a.jpg"); "" for a
// drive root.
std::string ParentPath(const std::string& path);

// New objects (one reference) for an existing file, folder, or a drive of the table.
IDispatch* NewFileObject(const std::string& path);
IDispatch* NewFolderObject(const std::string& path);
IDispatch* NewDriveObject(char letter);

}  // namespace win::scripting
