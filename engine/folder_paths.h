// Text helpers for Windows folder paths as the engine handles them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `path` with exactly one trailing backslash.
std::string WithTrailingBackslash(std::string_view path);
// The comparison form of a folder path: lower case, "/" as "\", doubled backslashes as one,
// trailing dots and blanks of each component dropped, one trailing backslash.
std::string FolderKey(std::string_view path);
// The path as the path box and the directory list show it: no trailing backslash, except for
// a drive root ("c:\").
std::string DisplayFolder(std::string_view path);
// The parent of a folder path, with its trailing backslash ("c:\photos\trip\" -> "c:\photos\");
// empty when there is none.
std::string ParentFolder(std::string_view folder);
// The folder as the host spells it ("c:\photos\MyTrip\" for "c:\photos\mytrip\"), with one
// trailing backslash; the path as given when it names no folder or is reached through another
// drive's name.
std::string RealFolderPath(std::string_view path);

}  // namespace engine
