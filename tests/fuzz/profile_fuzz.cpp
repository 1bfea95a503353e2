// Fuzz target of the profile parser: reads every section and key the input holds, then edits it
// and reads the edit back. Any broken bound shows as a sanitizer report or an abort here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/profile/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const uint32_t bufferSize = 1 + static_cast<uint32_t>(size % 300);
  for (const std::string& section : win::ProfileSectionNames(text)) {
    for (const std::string& key : win::ProfileKeyNames(text, section)) {
      bool found = false;
      std::string value = win::ProfileValueFromText(text, section, key, "", bufferSize, &found);
      if (!found || value.size() >= bufferSize) std::abort();
    }
  }
  std::string edited = text;
  if (win::EditProfileText(edited, "Settings", "DoBackup:", "Yes") &&
      win::ProfileValueFromText(edited, "Settings", "DoBackup:", "", 300) != "Yes") {
    std::abort();
  }
  edited = text;
  win::EditProfileText(edited, "Settings", "DoBackup:", nullptr);
  win::EditProfileText(edited, "Settings", nullptr, nullptr);
  return 0;
}
