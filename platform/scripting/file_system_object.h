// The scripting file-system object, Scripting.FileSystemObject: file, folder and drive queries
// on Windows paths, reached late-bound by member name (names match without regard to case).
//
//   FileSystemObject: FileExists(path), FolderExists(path), DriveExists(drive) -> truth value;
//                     GetDrive(drive), GetFile(path), GetFolder(path) -> objects
//   File:   Path, Name, ShortName, ShortPath, ParentFolder, DateCreated, DateLastAccessed,
//           DateLastModified, Size
//   Folder: Path, Name, ShortName, ShortPath, ParentFolder, IsRootFolder, DateCreated,
//           DateLastAccessed, DateLastModified
//   Drive:  DriveLetter, Path, IsReady
//
// Failures raise the object's classic errors: 52 "Bad file name or number", 53 "File not
// found", 57 "Device I/O error", 68 "Device unavailable", 70 "Permission denied", 76 "Path not
// found". A drive is named by a letter, optionally followed by a colon and a path.
#pragma once

#include "platform/com/types.h"

namespace win {

inline constexpr char kFileSystemObjectProgId[] = "Scripting.FileSystemObject";
inline constexpr CLSID CLSID_FileSystemObject{
    0x7C1E5A90, 0x3B2D, 0x4E8F, {0x9A, 0x61, 0x2D, 0x5C, 0x84, 0x17, 0xE0, 0x3B}};

constexpr int kErrBadFileName = 52;
constexpr int kErrFileNotFound = 53;
constexpr int kErrDeviceIo = 57;
constexpr int kErrDeviceUnavailable = 68;
constexpr int kErrPermissionDenied = 70;
constexpr int kErrPathNotFound = 76;

// Adds the object to the built-in class table (repeating does no harm).
void RegisterFileSystemObject();

}  // namespace win
