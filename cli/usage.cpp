#include "cli/usage.h"

#include <algorithm>
#include <cstring>

#include "app/title_texts.h"
#include "cli/commands.h"

namespace cli {
namespace {

constexpr const char* kOptions =
    R"(Options of preview and rename (unset ones come from the settings file):
  --master NAME            the master name; each new name is NAME, a counter and the extension
  --counter N              the first counter (default 0); every counter has the width of the
                           highest one
  --extension original     keep each file's own extension (the default)
  --extension custom:EXT   give every file the extension EXT (at most 4 characters)
  --extension-only EXT     change only the extension, keep the names
  --filter-only            keep the names and apply only --replace and --smart-case
  --replace OLD NEW        replace every OLD by NEW in each name (case-sensitive)
  --no-replace             no replacement, whatever the settings file says
  --smart-case             every word begins with a capital, every other letter is small
  --no-smart-case          no smart casing
  --exif prefix|suffix     put the picture's date (EXIF DateTimeOriginal) before or after the
                           master name
  --no-exif                no picture dates
  --date us|euro           the date as month-day-year (us) or day-month-year (euro)
  --exif-separator C       the text between the date and the master name
  --song FIELDS            build the name of MP3 files from their ID3v1 tag; FIELDS is a comma
                           list of artist, album, track and title
  --no-song                no song names
  --song-separator S       the text between the song fields
  --backup                 copy the folder to the backup folder first, so that undo can put
                           it back
  --no-backup              rename without a backup
  --rename-folder          rename the folder too, to the master name (without a trailing
                           blank, "_" or "-")
  --keep NAME              leave the file NAME out of the renaming (repeatable)
  --settings FILE          the settings file to read instead of the program's settings.ini
  --json                   print one JSON object: folder, newFolderName, pairs, counts
  --yes                    rename without asking

Other options:
  --help                   show this help and exit
  --version                show the version and exit
)";

constexpr const char* kClosing = R"(
FOLDER is a path of this computer (~/Pictures/trip); a folder that lies outside every drive
of the program is refused. A rename never replaces a file: a file whose new name is taken
keeps its old name. The command line and the window share the settings file, the backup
folder and the undo record of the last renaming made with a backup.

Exit status:
  0  done
  1  done, but some files kept their names
  2  bad usage
  3  refused (a system folder, an empty master name, a failed backup, no undo to make)
  4  an error of the file system
)";

}  // namespace

std::string HelpText() {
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
  return text + "\n" + kOptions + kClosing;
}

std::string VersionText() {
  return std::string(app::kVersionTitle) + " (" + app::kReleaseText + ")\n";
}

}  // namespace cli
