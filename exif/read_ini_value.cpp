#include "exif/read_ini_value.h"

#include "platform/profile/profile.h"

namespace {

constexpr uint32_t kValueBuffer = 1024;

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string ReadIniValue(const std::string& filePath, const std::string& section,
                         const std::string& key, const std::string& defaultValue) {
  const std::string value =
      TrimBlanks(win::ReadProfileString(filePath, section, key, "", kValueBuffer));
  return value.empty() ? defaultValue : value;
}

std::string ReadIniValueFromText(const std::string& fileText, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) {
  const std::string value =
      TrimBlanks(win::ProfileValueFromText(fileText, section, key, "", kValueBuffer));
  return value.empty() ? defaultValue : value;
}
