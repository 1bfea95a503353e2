#include "cli/usage.h"

#include <algorithm>
#include <cstring>

#include "cli/commands.h"
#include "settings/app_settings.h"
#include "settings/product_texts.h"

namespace cli {
namespace {

struct HelpLine {
  const char* option;
  const char* help;
};

// The options that shape the names, before the settings window's.
const HelpLine kNameOptions[] = {
    {"--master NAME", "the master name; each new name is NAME, a counter and the extension"},
    {"--counter N",
     "the first counter (default 0); every counter has the width of the highest one. A "
     "fraction counts on by whole steps: 1.5 gives 1.5, 2.5, ..."},
    {"--extension original", "keep each file's own extension (the default)"},
    {"--extension custom:EXT", "give every file the extension EXT (at most 4 characters)"},
    {"--extension-only EXT", "change only the extension, keep the names"},
    {"--filter-only", "keep the names and apply only --replace and --smart-case"},
};

// The command line's options that set several options of the table at once, each listed before
// the table's lines of the option it is told with.
struct SeveralAtOnce {
  std::string AppSettings::*before;
  HelpLine line;
};
const SeveralAtOnce kSeveralAtOnce[] = {
    {&AppSettings::StringReplacePart_old,
     {"--replace OLD NEW", "replace every OLD by NEW in each name (case-sensitive)"}},
    {&AppSettings::StringReplacePart_old,
     {"--no-replace", "no replacement, whatever the settings file says"}},
    {&AppSettings::ReadExifData,
     {"--exif prefix|suffix",
      "put the picture's date (EXIF DateTimeOriginal) before or after the master name"}},
    {&AppSettings::ReadExifData, {"--no-exif", "no picture dates"}},
    {&AppSettings::ExifUSDate,
     {"--date us|euro", "the date as month-day-year (us) or day-month-year (euro)"}},
    {&AppSettings::MP3IDV1Tag,
     {"--song FIELDS",
      "build the name of MP3 files from their ID3v1 tag; FIELDS is a comma list of artist, "
      "album, track and title"}},
    {&AppSettings::MP3IDV1Tag, {"--no-song", "no song names"}},
};

// The options of the run itself, after the settings window's.
const HelpLine kRunOptions[] = {
    {"--rename-folder",
     "rename the folder too, to the master name (without a trailing blank, \"_\" or \"-\")"},
    {"--keep NAME", "leave the file NAME out of the renaming (repeatable)"},
    {"--settings FILE", "the settings file to read instead of the program's settings.ini"},
    {"--json", "print one JSON object: folder, newFolderName, pairs, counts"},
    {"--yes", "rename without asking"},
};

constexpr std::size_t kHelpColumn = 27;
constexpr std::size_t kLineWidth = 94;

// "  OPTION" and its help from column 27, the help wrapped on words within 94 columns.
std::string Line(const std::string& option, const std::string& help) {
  std::string text = "  " + option;
  text.append(text.size() < kHelpColumn - 1 ? kHelpColumn - text.size() : 1, ' ');
  std::size_t width = text.size();
  std::size_t start = 0;
  while (start < help.size()) {
    std::size_t end = help.find(' ', start);
    if (end == std::string::npos) end = help.size();
    const std::string word = help.substr(start, end - start);
    if (width > kHelpColumn && width + 1 + word.size() > kLineWidth) {
      text += "\n" + std::string(kHelpColumn, ' ');
      width = kHelpColumn;
    } else if (width > kHelpColumn || (width == kHelpColumn && text.back() != ' ')) {
      text += ' ';
      ++width;
    }
    text += word;
    width += word.size();
    start = end + 1;
  }
  return text + "\n";
}

// The lines of a row's own flags: --NAME and --no-NAME of a yes/no option, --NAME VALUE of a text.
std::string RowLines(const settings::OptionRow& row) {
  if (!row.flag.name || !row.flag.help) return "";
  const std::string name = std::string("--") + row.flag.name;
  if (row.form != settings::ValueForm::Flag)
    return Line(name + " " + (row.flag.value ? row.flag.value : "VALUE"), row.flag.help);
  std::string text = Line(name, row.flag.help);
  if (row.flag.noHelp) text += Line("--no-" + std::string(row.flag.name), row.flag.noHelp);
  return text;
}

std::string OptionLines(std::span<const settings::OptionRow> table) {
  std::string text = "Options of preview and rename (unset ones come from the settings file):\n";
  for (const HelpLine& line : kNameOptions) text += Line(line.option, line.help);
  for (const settings::OptionRow& row : table) {
    for (const SeveralAtOnce& several : kSeveralAtOnce) {
      if (several.before == row.field) text += Line(several.line.option, several.line.help);
    }
    text += RowLines(row);
  }
  for (const HelpLine& line : kRunOptions) text += Line(line.option, line.help);
  return text + "\nOther options:\n" + Line("--help", "show this help and exit") +
         Line("--version", "show the version and exit");
}

constexpr const char* kClosing = R"(
FOLDER is a path of this computer (~/Pictures/trip); a folder that lies outside every drive
of the program is refused. A rename never replaces a file: a file whose new name is taken
keeps its old name. The command line and the window share the settings file, the backup
folder and the undo record of the last renaming made with a backup.

The table shows a name that a terminal cannot show as it is (bytes that are not UTF-8, control
characters such as a newline or an escape) quoted the way a shell reads it back, as ls does:
'bad'$'\377\376''name.txt'. In --json, "old" and "new" hold each name as text, where bytes that
are not UTF-8 read as U+FFFD; a name that is not UTF-8 also has its exact bytes in base64 in
"oldBytes" and "newBytes" (and "folderBytes", "newFolderNameBytes"), which only such names have.

Exit status:
  0  done
  1  done, but some files kept their names
  2  bad usage
  3  refused (a system folder, an empty master name, a failed backup, no undo to make)
  4  an error of the file system
)";

}  // namespace

std::string HelpText(std::span<const settings::OptionRow> table) {
  std::string text = "Usage: corvane [FOLDER]\n";
  for (const Command& command : Commands()) {
    text += "  or:  corvane ";
    text += command.name;
    if (*command.synopsis != '\0') text += std::string(" ") + command.synopsis;
    text += '\n';
  }
  text += "  or:  corvane --help | --version\n";
  text +=
      "Rename every file of a folder at once: a master name with a counter and an extension\n"
      "rule, picture dates, song data, text replacement and smart casing. Without arguments the\n"
      "window starts; with a FOLDER alone the window starts on that folder.\n\nCommands:\n";
  for (const Command& command : Commands()) {
    std::string line = std::string("  ") + command.name;
    line.append(std::max<std::size_t>(2, 12 - line.size()), ' ');
    text += line + command.summary + "\n";
  }
  return text + "\n" + OptionLines(table) + kClosing;
}

std::string VersionText() {
  return std::string(settings::kVersionTitle) + " (" + settings::kReleaseText + ")\n";
}

}  // namespace cli
