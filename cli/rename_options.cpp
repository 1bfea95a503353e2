#include "cli/rename_options.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "platform/text/utf8.h"

namespace cli {
namespace {

// The arguments left to read, one at a time.
class ArgCursor {
 public:
  explicit ArgCursor(const std::vector<std::string>& args) : args_(args) {}
  bool AtEnd() const { return next_ >= args_.size(); }
  const std::string& Take() { return args_[next_++]; }

 private:
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
};

std::vector<std::string> SplitOnCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

bool ParseExtension(const std::string& value, RenameOptions& o, std::string& error) {
  if (value == "original") {
    o.extension = ExtensionRule::Original;
    return true;
  }
  if (value.starts_with("custom:")) {
    o.extension = ExtensionRule::Custom;
    o.extensionText = value.substr(7);
    return true;
  }
  error = "--extension takes \"original\" or \"custom:EXT\", not \"" + value + "\"";
  return false;
}

bool ParseSong(const std::string& value, RenameOptions& o, std::string& error) {
  static const std::vector<std::string> kFields = {"artist", "album", "track", "title"};
  std::vector<std::string> fields = SplitOnCommas(value);
  for (const std::string& field : fields) {
    if (std::find(kFields.begin(), kFields.end(), field) == kFields.end()) {
      error = "--song takes a list of artist, album, track and title, not \"" + field + "\"";
      return false;
    }
  }
  o.songFields = std::move(fields);
  return true;
}

bool OneOf(const std::string& option, const std::string& value,
           std::initializer_list<std::string_view> choices, std::string& error) {
  for (std::string_view choice : choices)
    if (value == choice) return true;
  error = option + " takes ";
  bool first = true;
  for (std::string_view choice : choices) {
    error += first ? "" : " or ";
    error += "\"" + std::string(choice) + "\"";
    first = false;
  }
  error += ", not \"" + value + "\"";
  return false;
}

// Options that exclude each other; the first pair found is reported.
bool CheckCombinations(const RenameOptions& o, std::string& error) {
  struct Clash {
    bool both;
    const char* text;
  };
  const bool extensionOnly = o.extension == ExtensionRule::Only;
  const Clash clashes[] = {
      {o.filterOnly && o.master.has_value(), "--filter-only renames without --master"},
      {o.filterOnly && o.counter.has_value(), "--filter-only renames without --counter"},
      {o.filterOnly && o.extension.has_value(), "--filter-only keeps every extension"},
      {o.filterOnly && o.renameFolder, "--filter-only cannot rename the folder"},
      {extensionOnly && o.master.has_value(), "--extension-only renames without --master"},
      {extensionOnly && o.counter.has_value(), "--extension-only renames without --counter"},
      {extensionOnly && o.renameFolder, "--extension-only cannot rename the folder"},
      {o.noExif && o.exifPlace.has_value(), "--no-exif and --exif exclude each other"},
      {o.noSong && o.songFields.has_value(), "--no-song and --song exclude each other"},
      {o.noReplace && o.replaceOld.has_value(), "--no-replace and --replace exclude each other"},
  };
  for (const Clash& clash : clashes) {
    if (!clash.both) continue;
    error = clash.text;
    return false;
  }
  return true;
}

}  // namespace

bool ParseRenameOptions(const std::vector<std::string>& args, RenameOptions& o,
                        std::string& error) {
  using Flag = std::function<void()>;
  using Valued = std::function<bool(const std::string&)>;
  const std::map<std::string_view, Flag> flags = {
      {"--filter-only", [&] { o.filterOnly = true; }},
      {"--smart-case", [&] { o.smartCase = true; }},
      {"--no-smart-case", [&] { o.smartCase = false; }},
      {"--no-replace", [&] { o.noReplace = true; }},
      {"--no-exif", [&] { o.noExif = true; }},
      {"--no-song", [&] { o.noSong = true; }},
      {"--backup", [&] { o.backup = true; }},
      {"--no-backup", [&] { o.backup = false; }},
      {"--rename-folder", [&] { o.renameFolder = true; }},
      {"--json", [&] { o.json = true; }},
      {"--yes", [&] { o.yes = true; }},
  };
  const std::map<std::string_view, Valued> valued = {
      {"--master", [&](const std::string& v) { return o.master = v, true; }},
      {"--counter", [&](const std::string& v) { return o.counter = v, true; }},
      {"--extension", [&](const std::string& v) { return ParseExtension(v, o, error); }},
      {"--extension-only",
       [&](const std::string& v) {
         o.extension = ExtensionRule::Only;
         o.extensionText = v;
         return true;
       }},
      {"--exif",
       [&](const std::string& v) {
         o.exifPlace = v;
         return OneOf("--exif", v, {"prefix", "suffix"}, error);
       }},
      {"--date",
       [&](const std::string& v) {
         o.exifDate = v;
         return OneOf("--date", v, {"us", "euro"}, error);
       }},
      {"--exif-separator",
       [&](const std::string& v) {
         o.exifSeparator = v;
         // The settings file keeps one character of it, so the window could not hold more.
         if (text::CharCount(v) <= 1) return true;
         error = "--exif-separator takes one character, not \"" + v + "\"";
         return false;
       }},
      {"--song", [&](const std::string& v) { return ParseSong(v, o, error); }},
      {"--song-separator", [&](const std::string& v) { return o.songSeparator = v, true; }},
      {"--keep", [&](const std::string& v) { return o.keep.push_back(v), true; }},
      {"--settings", [&](const std::string& v) { return o.settingsFile = v, true; }},
  };

  ArgCursor cursor(args);
  bool optionsEnded = false;
  while (!cursor.AtEnd()) {
    const std::string& arg = cursor.Take();
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (!o.folder.empty()) {
        error = "one folder only: \"" + o.folder + "\" and \"" + arg + "\"";
        return false;
      }
      o.folder = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--replace") {
      if (cursor.AtEnd()) return error = "--replace needs two values, OLD and NEW", false;
      o.replaceOld = cursor.Take();
      if (cursor.AtEnd()) return error = "--replace needs two values, OLD and NEW", false;
      o.replaceNew = cursor.Take();
      continue;
    }
    if (const auto flag = flags.find(arg); flag != flags.end()) {
      flag->second();
      continue;
    }
    const auto option = valued.find(arg);
    if (option == valued.end()) return error = "unknown option \"" + arg + "\"", false;
    if (cursor.AtEnd()) return error = arg + " needs a value", false;
    if (!option->second(cursor.Take())) return false;
  }
  if (o.folder.empty()) return error = "no folder given", false;
  return CheckCombinations(o, error);
}

}  // namespace cli
