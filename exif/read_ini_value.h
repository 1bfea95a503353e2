// One value of the display-override file, read through the profile functions.
#pragma once

#include <string>

// The value of `key` in `section` of `filePath` without surrounding blanks, cut to 1023
// characters; `defaultValue` when the file, section or key is missing or the value is empty.
std::string ReadIniValue(const std::string& filePath, const std::string& section,
                         const std::string& key, const std::string& defaultValue);
