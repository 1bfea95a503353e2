// Short (8.3) names and paths, as the classic file system hands them out. A host name that is
// already a valid 8.3 name is its own short name; every other name gets one by the classic rule:
// characters outside the 8.3 set dropped (blanks, dots, non-ASCII, "+,;=[]" among them), the base
// cut to six characters, "~" and the lowest number that no other entry of the folder uses, and
// the first three valid characters of the last extension, all in capitals ("Program Files" ->
// "PROGRA~1", "archive.tar.gz" -> "ARCHIV~1.GZ"). Entries keep their numbers for a given folder
// content: names are numbered in byte order after the valid 8.3 names have taken theirs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace win {

// A name of at most eight characters, a dot and at most three more, every character of the 8.3
// set (letters, digits and $%'-_@~`!(){}^#&), not starting with a dot.
bool IsShortName(std::string_view name);
// The short name of every name of one folder listing, in the listing's order.
std::vector<std::string> ShortNames(const std::vector<std::string>& names);

// The short name of the entry a Windows path names, without its folder. NotFound when the entry
// does not exist.
FileStatus GetShortName(std::string_view path, std::string& shortName);
// The short form of the whole path of an existing entry: "C:\PROGRA~1\MYDOCU~1", the drive in
// capitals; a drive root is "C:\".
FileStatus GetShortPathName(std::string_view path, std::string& shortPath);

}  // namespace win
