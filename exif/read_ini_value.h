// One value of the display-override file, read through the profile functions.
#pragma once

#include <string>

// The value of `key` in `section` of `filePath` without surrounding blanks, cut to 1023
// characters; `defaultValue` when the file, section or key is missing or the value is empty.
std::string ReadIniValue(const std::string& filePath, const std::string& section,
                         const std::string& key, const std::string& defaultValue);
// The same lookup in the text of a profile file already read.
std::string ReadIniValueFromText(const std::string& fileText, const std::string& section,
                                 const std::string& key, const std::string& defaultValue);
