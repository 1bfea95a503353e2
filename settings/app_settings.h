// The options record: one instance lives from start to exit; the settings window writes every
// change into it at once and the rename engine reads it at every composition.
#pragma once

#include <string>
#include <string_view>

// Every option is text as the settings file holds it. Flags are "Yes" or "No" once loaded and
// count as on only when exactly "Yes". The three free texts hold "¦" for each blank after a save
// (the stored form); their consumers decode it before use.
struct AppSettings {
  std::string DoBackup = "No";
  std::string CleanBackup = "No";
  std::string FirstLetterUpperCase = "No";
  std::string StringReplacePart_old;
  std::string StringReplacePart_new;
  std::string ReadExifData = "No";
  std::string ExifPrefix = "No";
  std::string ExifSuffix = "No";
  std::string ExifUSDate = "No";
  std::string ExifEuroDate = "No";
  std::string ExifSeparChar;
  std::string MP3IDV1Tag = "No";
  std::string MP3Artist = "No";
  std::string MP3Album = "No";
  std::string MP3Track = "No";
  std::string MP3Title = "No";
  std::string ID3V1SeparChar;
  // Files without an ID3v1 tag are read for their ID3v2 tag (song names of today's players).
  std::string MP3IDV2Fallback = "No";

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

// Reads the options of section "Settings" into `settings`, in file order, with the pair rules
// (a loaded ExifSuffix "Yes" turns ExifPrefix off, a loaded ExifEuroDate "Yes" turns ExifUSDate
// off). A missing file, section or key gives the option's default; never fails.
void LoadAppSettings(AppSettings& settings, const std::string& file = SettingsFilePath());
// Replaces each blank of the three free texts by "¦" in the record, then writes every option.
// Write failures are ignored (the record keeps the choices); never fails.
void SaveAppSettings(AppSettings& settings, const std::string& file = SettingsFilePath());

// The last source folder, key "Path:" of the section named by the program's title text
// (VersionTitle, "Corvane v5.5"), for the main window. Empty when missing.
std::string LoadLastPath(const std::string& versionTitle,
                         const std::string& file = SettingsFilePath());
void SaveLastPath(const std::string& versionTitle, const std::string& path,
                  const std::string& file = SettingsFilePath());
