// The options of `corvane preview` and `corvane rename`: what the window's boxes and the
// settings window set, named on the command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "settings/option_table.h"

namespace cli {

enum class ExtensionRule { Original, Custom, Only };

struct RenameOptions {
  std::string folder;  // the host folder as given
  std::optional<std::string> master;
  std::optional<std::string> counter;
  std::optional<ExtensionRule> extension;
  std::string extensionText;  // for Custom and Only
  bool filterOnly = false;
  bool renameFolder = false;
  std::vector<std::string> keep;
  std::optional<std::string> settingsFile;  // host path; the program's settings.ini when unset
  bool json = false;
  bool yes = false;

  // The settings window's options, each unset when the settings file decides. The flags of the
  // option table, as given (a later one wins):
  std::vector<std::pair<std::string AppSettings::*, std::string>> tableOptions;
  // and the options that set several of them at once.
  std::optional<std::string> replaceOld, replaceNew;
  bool noReplace = false;
  std::optional<std::string> exifPlace;  // "prefix" or "suffix"
  bool noExif = false;
  std::optional<std::string> exifDate;                 // "us" or "euro"
  std::optional<std::vector<std::string>> songFields;  // of artist, album, track, title
  bool noSong = false;
};

// Reads the arguments after the command word. False with a one-line `error` for bad usage: an
// unknown option, a missing value, a value outside its choices, or options that exclude each
// other, or a missing folder.
// The flags of the option table come from `table`.
bool ParseRenameOptions(const std::vector<std::string>& args, RenameOptions& options,
                        std::string& error,
                        std::span<const settings::OptionRow> table = settings::OptionTable());

// The options given on the command line win over the settings file's for this run.
void ApplySettingsOptions(const RenameOptions& options, AppSettings& settings);

}  // namespace cli
