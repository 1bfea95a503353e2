// Path texts of the drive and directory lists, and the current folder that each drive keeps.
#pragma once

#include <string>
#include <string_view>

namespace vb::detail {

// "d:" for a drive text in list form ("d:", "D:", "d: [label]"); "" for anything else.
std::string DriveOfListText(std::string_view text);
// The list form of a drive: "d:" or "d: [label]".
std::string DriveListText(const std::string& drive);
// A full folder path in the lists' form: backslashes only, no doubled or trailing one (except
// the root "c:\"), "." and ".." taken away, lower-case drive letter; "" when not a full path.
std::string NormalFolderPath(std::string_view path);
// The drive of the program's current folder ("c:").
std::string CurrentDrive();
// The folder that the drive's list last showed; until then the program's current folder on the
// current drive and the root on any other.
std::string CurrentFolder(const std::string& drive);
void SetCurrentFolder(const std::string& path);

}  // namespace vb::detail
