// The 17 keys of section "Settings", in the order in which they are read and written, with the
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
// "¦" (U+00A6), the stand-in for a blank in the three free texts.
inline constexpr std::string_view kBlankStandIn = "\xC2\xA6";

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

const std::array<SettingsKey, 17>& SettingsKeys();

// The record value of a key's raw file text, by the key's form.
std::string InterpretValue(ValueForm form, std::string_view raw);
// Reads one key of `file` (empty default) and interprets it.
std::string ReadSettingsValue(const SettingsKey& key, const std::string& file);

// Replaces every `find` in `text` by `replacement`, left to right, exact comparison.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

}  // namespace settings
