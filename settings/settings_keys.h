// The keys of section "Settings", in the order in which they are read and written, with the
// form of their values and the record field each fills.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/app_settings.h"

namespace settings {

inline constexpr const char* kSection = "Settings";
// The profile read's buffer: values are cut to kBufferChars - 1 characters.
inline constexpr std::size_t kBufferChars = 300;

enum class ValueForm {
  Flag,       // "Yes" when the value begins with "Yes", otherwise "No"
  Character,  // the first character, or empty
  Text,       // the whole text, "¦" read as a blank
};

struct SettingsKey {
  const char* key;
  ValueForm form;
  std::string AppSettings::*field;
};

const std::array<SettingsKey, 18>& SettingsKeys();

// The record value of a key's raw file text, by the key's form.
std::string InterpretValue(ValueForm form, std::string_view raw);
// Reads one key of `file` (empty default) and interprets it.
std::string ReadSettingsValue(const SettingsKey& key, const std::string& file);

}  // namespace settings
