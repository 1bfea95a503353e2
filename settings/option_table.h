// The one table of the options. Every option of the options record is one OPTION line of
// CORVANE_OPTIONS: its record field (named after its key in section "Settings" of settings.ini,
// which adds the colon) and default, and in the row its value form, its group, its box in the
// settings window with the caption and the enabling rule, and its flags on the command line with
// their help lines. The record's fields, the settings file's reader and writer (in table order,
// which is also the order of a fresh file), the settings window's boxes and the command line's
// flags and --help are all made from it.
//
// Adding a yes/no option takes one OPTION line at the end (after the classic keys, so a settings
// file of an older version reads as before), the box's place in the settings window's layout
// (frm_settings_design.cpp) and the code that reads the field.
#pragma once

#include <span>
#include <string>

struct AppSettings;

namespace settings {

enum class ValueForm {
  Flag,       // "Yes" when the value begins with "Yes", otherwise "No"
  Character,  // the first character, or empty
  Text,       // the whole text, "¦" read as a blank
};

// The frame of the settings window that holds an option's box.
enum class OptionGroup { General, Picture, Song };

// How the command line sets an option on its own. A flag's `--NAME` sets it "Yes" and
// `--no-NAME` sets it "No"; a text's `--NAME VALUE` sets its text (a Character option takes one
// character). Options that the command line sets several at once (--exif, --date, --song,
// --replace) are the command line's own.
struct OptionFlag {
  const char* name = nullptr;   // without "--"; none when the command line does not set it alone
  const char* value = nullptr;  // a text's value as --help names it
  const char* help = nullptr;
  const char* noHelp = nullptr;  // the help line of a flag's --no-NAME
};

struct OptionRow {
  std::string AppSettings::*field;
  const char* key;  // with its colon: "DoBackup:"
  const char* defaultValue;
  ValueForm form = ValueForm::Flag;
  OptionGroup group = OptionGroup::General;
  // The settings window's control of the option by its name: a check box for a flag, a text box
  // otherwise. `caption` is a check box's caption, or the caption of a text box's `label` (which
  // also names the box for screen readers).
  const char* box = nullptr;
  const char* caption = nullptr;
  const char* label = nullptr;
  // The flag whose box enables this box and its label.
  std::string AppSettings::*enabledBy = nullptr;
  // The other box of a linked pair: exactly one of the two is checked, and on loading the later
  // key of the pair wins.
  std::string AppSettings::*partner = nullptr;
  // The option decides which files the list of current names holds or their order, so the main
  // window loads the list again when it changes.
  bool shapesList = false;
  OptionFlag flag = {};
};

// The program's table, in the order of the settings file.
std::span<const OptionRow> OptionTable();
// The row of `field` in `table`, or null.
const OptionRow* FindOption(std::span<const OptionRow> table, std::string AppSettings::*field);

}  // namespace settings

// The rows. Each OPTION(Field, default, ...) gives the record's field `Field` with its default
// and the row that the designated initializers after it complete.
// clang-format off
#define CORVANE_OPTIONS(OPTION)                                                                   \
  OPTION(DoBackup, "No", .box = "chkDoBackup",                                                    \
         .caption = "Backup files (Slower renaming but safer. The original file names can be "    \
                    "restored by clicking 'Undo'. Also all files are backed up in backup "        \
                    "directory)",                                                                 \
         .flag = {.name = "backup",                                                               \
                  .help = "copy the folder to the backup folder first, so that undo can put it "  \
                          "back",                                                                 \
                  .noHelp = "rename without a backup"})                                           \
  OPTION(CleanBackup, "No", .box = "chkCleanBackup",                                              \
         .caption = "Empty backup directory (c:\\windows\\temp\\corvane\\backup) after closing "  \
                    "Corvane")                                                                    \
  OPTION(FirstLetterUpperCase, "No", .box = "chkUpperCase", .caption = "Smart Casing",            \
         .flag = {.name = "smart-case",                                                           \
                  .help = "every word begins with a capital, every other letter is small",        \
                  .noHelp = "no smart casing"})                                                   \
  OPTION(StringReplacePart_old, "", .form = Text, .box = "txtStringReplacePart_old",              \
         .caption = "Replace", .label = "Label5")                                                 \
  OPTION(StringReplacePart_new, "", .form = Text, .box = "txtStringReplacePart_new",              \
         .caption = "With", .label = "Label6")                                                    \
  OPTION(ReadExifData, "No", .group = Picture, .box = "chkReadExifData",                          \
         .caption = "Read Picture Creation Date from file EXIF info, if available")               \
  OPTION(ExifPrefix, "No", .group = Picture, .box = "chkExifPrefix",                              \
         .caption = "Add it to New Master Name as Prefix",                                        \
         .enabledBy = &AppSettings::ReadExifData, .partner = &AppSettings::ExifSuffix)            \
  OPTION(ExifSuffix, "No", .group = Picture, .box = "chkExifSuffix",                              \
         .caption = "Add it to New Master Name as Suffix",                                        \
         .enabledBy = &AppSettings::ReadExifData, .partner = &AppSettings::ExifPrefix)            \
  OPTION(ExifUSDate, "No", .group = Picture, .box = "chkExifUSDate",                              \
         .caption = "Use US Date Format (MM-DD-YYYY)",                                            \
         .enabledBy = &AppSettings::ReadExifData, .partner = &AppSettings::ExifEuroDate)          \
  OPTION(ExifEuroDate, "No", .group = Picture, .box = "chkExifEuroDate",                          \
         .caption = "Use EURO Date Format (DD-MM-YYYY)",                                          \
         .enabledBy = &AppSettings::ReadExifData, .partner = &AppSettings::ExifUSDate)            \
  OPTION(ExifSeparChar, "", .form = Character, .group = Picture, .box = "txtExifSeparChar",       \
         .caption = "Separation Character", .label = "lblSeparationCharacter",                    \
         .enabledBy = &AppSettings::ReadExifData,                                                 \
         .flag = {.name = "exif-separator", .value = "C",                                         \
                  .help = "the text between the date and the master name"})                       \
  OPTION(MP3IDV1Tag, "No", .group = Song, .box = "chkMP3IDV1Tag",                                 \
         /* the blanks make the note in brackets start the box's second line */                  \
         .caption = "Read Song Data from file MP3 ID3V1 Tag info, if available"                   \
                    "                               "                                             \
                    "(The ID3V1 info will be used for renaming of .mp3 files)")                   \
  OPTION(MP3Artist, "No", .group = Song, .box = "chkMP3Artist", .caption = "Use Artist Name",     \
         .enabledBy = &AppSettings::MP3IDV1Tag)                                                   \
  OPTION(MP3Album, "No", .group = Song, .box = "chkMP3Album", .caption = "Use Album Name",        \
         .enabledBy = &AppSettings::MP3IDV1Tag)                                                   \
  OPTION(MP3Track, "No", .group = Song, .box = "chkMP3Track", .caption = "Use Track Number",      \
         .enabledBy = &AppSettings::MP3IDV1Tag)                                                   \
  OPTION(MP3Title, "No", .group = Song, .box = "chkMP3Title", .caption = "Use Title Name",        \
         .enabledBy = &AppSettings::MP3IDV1Tag)                                                   \
  OPTION(ID3V1SeparChar, "", .form = Text, .group = Song, .box = "txtID3V1SeparChar",             \
         .caption = "Separation Character(s)", .label = "lblSeparationCharacter2",                \
         .enabledBy = &AppSettings::MP3IDV1Tag,                                                   \
         .flag = {.name = "song-separator", .value = "S",                                         \
                  .help = "the text between the song fields"})                                    \
  /* Files without an ID3v1 tag are read for their ID3v2 tag (song names of today's players). */ \
  OPTION(MP3IDV2Fallback, "No", .group = Song, .box = "chkMP3IDV2Fallback",                       \
         .caption = "Also read ID3v2 tags when a file has no ID3v1 tag",                          \
         .enabledBy = &AppSettings::MP3IDV1Tag)                                                   \
  /* The list of current names, and so the counter, in a file manager's order. */              \
  OPTION(NaturalOrder, "No", .box = "chkNaturalOrder",                                            \
         .caption = "Count files in the order the file manager shows them (numbers by value)",   \
         .shapesList = true,                                                                      \
         .flag = {.name = "natural-order",                                                        \
                  .help = "list and count the files with numbers by value (file_2 before "        \
                          "file_10), as a file manager shows them",                               \
                  .noHelp = "list and count the files in plain text order (file_10 before "       \
                            "file_2)"})
// clang-format on
