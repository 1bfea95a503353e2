// The options of `corvane preview` and `corvane rename`: what the window's boxes and the
// settings window set, named on the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

enum class ExtensionRule { Original, Custom, Only };

struct RenameOptions {
  std::string folder;  // the host folder as given
  std::optional<std::string> master;
  std::optional<std::string> counter;
  std::optional<ExtensionRule> extension;
  std::string extensionText;  // for Custom and Only
  bool filterOnly = false;
  std::optional<bool> backup;
  bool renameFolder = false;
  std::vector<std::string> keep;
  std::optional<std::string> settingsFile;  // host path; the program's settings.ini when unset
  bool json = false;
  bool yes = false;

  // The settings window's options, each unset when the settings file decides.
  std::optional<std::string> replaceOld, replaceNew;
  bool noReplace = false;
  std::optional<bool> smartCase;
  std::optional<std::string> exifPlace;  // "prefix" or "suffix"
  bool noExif = false;
  std::optional<std::string> exifDate;  // "us" or "euro"
  std::optional<std::string> exifSeparator;
  std::optional<std::vector<std::string>> songFields;  // of artist, album, track, title
  bool noSong = false;
  std::optional<std::string> songSeparator;
};

// Reads the arguments after the command word. False with a one-line `error` for bad usage: an
// unknown option, a missing value, a value outside its choices, or options that exclude each
// other, or a missing folder.
bool ParseRenameOptions(const std::vector<std::string>& args, RenameOptions& options,
                        std::string& error);

}  // namespace cli
