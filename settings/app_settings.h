// The options record: one instance lives from start to exit; the settings window writes every
// change into it at once and the rename engine reads it at every composition.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "settings/option_table.h"

// Every option is text as the settings file holds it, one field per row of the option table
// (settings/option_table.h). Flags are "Yes" or "No" once loaded and count as on only when exactly
// "Yes". The three free texts hold "¦" for each blank after a save (the stored form); their
// consumers decode it before use.
struct AppSettings {
#define CORVANE_OPTION_FIELD(name, defaultValue, ...) std::string name = defaultValue;
  CORVANE_OPTIONS(CORVANE_OPTION_FIELD)
#undef CORVANE_OPTION_FIELD

  // Not an option and never stored: the rename engine's note that the current MP3 file has an
  // ID3v1 tag. Switching the tag option off in the settings window clears it.
  bool MP3HasIDV1Tag = false;
};

namespace settings {
// "¦" (U+00A6), the stand-in for a blank in the three free texts.
inline constexpr std::string_view kBlankStandIn = "\xC2\xA6";
// The options file's name in the program's folder.
inline constexpr const char* kSettingsFileName = "settings.ini";
}  // namespace settings

// "settings.ini" in the program's folder: the folder, a backslash, the file name.
std::string SettingsFilePath();

// Reads the options of section "Settings" into `settings`, in the table's order, with the pair
// rule (the later key of a linked pair wins: a loaded ExifSuffix "Yes" turns ExifPrefix off, a
// loaded ExifEuroDate "Yes" turns ExifUSDate off). A missing file, section or key gives the
// option's default; never fails.
void LoadAppSettings(AppSettings& settings, const std::string& file = SettingsFilePath(),
                     std::span<const settings::OptionRow> table = settings::OptionTable());
// Replaces each blank of the free texts by "¦" in the record, then writes every option of the
// table in its order. Write failures are ignored (the record keeps the choices); never fails.
void SaveAppSettings(AppSettings& settings, const std::string& file = SettingsFilePath(),
                     std::span<const settings::OptionRow> table = settings::OptionTable());

namespace settings {
inline constexpr const char* kSection = "Settings";
// The profile read's buffer: values are cut to kBufferChars - 1 characters.
inline constexpr std::size_t kBufferChars = 300;

// The record value of a key's raw file text, by the key's form.
std::string InterpretValue(ValueForm form, std::string_view raw);
// Reads one option of `file` (its default when missing) and interprets it.
std::string ReadOption(const OptionRow& row, const std::string& file);
// The same, on the file's text already read (ReadProfileText).
std::string ReadOptionFromText(const OptionRow& row, const std::string& text);
}  // namespace settings

// The last source folder, key "Path:" of the section named by the program's title text
// (VersionTitle, "Corvane v5.5"), for the main window. Empty when missing.
std::string LoadLastPath(const std::string& versionTitle,
                         const std::string& file = SettingsFilePath());
void SaveLastPath(const std::string& versionTitle, const std::string& path,
                  const std::string& file = SettingsFilePath());
