#include "cli/rename_options.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "platform/text/utf8.h"
#include "settings/app_settings.h"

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

// The flags of the option table's rows: --NAME and --no-NAME of a yes/no option, --NAME VALUE of
// a text.
template <typename FlagMap, typename ValuedMap>
void AddTableFlags(std::span<const settings::OptionRow> table, RenameOptions& o, FlagMap& flags,
                   ValuedMap& valued, std::string& error) {
  for (const settings::OptionRow& row : table) {
    if (!row.flag.name) continue;
    const std::string name = std::string("--") + row.flag.name;
    const auto field = row.field;
    if (row.form == settings::ValueForm::Flag) {
      flags[name] = [&o, field] { o.tableOptions.emplace_back(field, "Yes"); };
      flags["--no-" + std::string(row.flag.name)] = [&o, field] {
        o.tableOptions.emplace_back(field, "No");
      };
      continue;
    }
    const bool oneCharacter = row.form == settings::ValueForm::Character;
    valued[name] = [&o, &error, field, name, oneCharacter](const std::string& v) {
      o.tableOptions.emplace_back(field, v);
      // The settings file keeps one character of it, so the window could not hold more.
      if (!oneCharacter || text::CharCount(v) <= 1) return true;
      error = name + " takes one character, not \"" + v + "\"";
      return false;
    };
  }
}

}  // namespace

bool ParseRenameOptions(const std::vector<std::string>& args, RenameOptions& o, std::string& error,
                        std::span<const settings::OptionRow> table) {
  using Flag = std::function<void()>;
  using Valued = std::function<bool(const std::string&)>;
  std::map<std::string, Flag, std::less<>> flags = {
      {"--filter-only", [&] { o.filterOnly = true; }},
      {"--no-replace", [&] { o.noReplace = true; }},
      {"--no-exif", [&] { o.noExif = true; }},
      {"--no-song", [&] { o.noSong = true; }},
      {"--rename-folder", [&] { o.renameFolder = true; }},
      {"--json", [&] { o.json = true; }},
      {"--yes", [&] { o.yes = true; }},
  };
  std::map<std::string, Valued, std::less<>> valued = {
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
      {"--song", [&](const std::string& v) { return ParseSong(v, o, error); }},
      {"--keep", [&](const std::string& v) { return o.keep.push_back(v), true; }},
      {"--settings", [&](const std::string& v) { return o.settingsFile = v, true; }},
  };
  AddTableFlags(table, o, flags, valued, error);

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

void ApplySettingsOptions(const RenameOptions& o, AppSettings& s) {
  const auto yesNo = [](bool on) { return on ? "Yes" : "No"; };
  for (const auto& [field, value] : o.tableOptions) s.*field = value;
  if (o.noReplace) s.StringReplacePart_old = s.StringReplacePart_new = "";
  if (o.replaceOld) {
    s.StringReplacePart_old = *o.replaceOld;
    s.StringReplacePart_new = *o.replaceNew;
  }
  if (o.noExif) s.ReadExifData = "No";
  if (o.exifPlace) {
    s.ReadExifData = "Yes";
    s.ExifPrefix = yesNo(*o.exifPlace == "prefix");
    s.ExifSuffix = yesNo(*o.exifPlace == "suffix");
  }
  if (o.exifDate) {
    s.ExifUSDate = yesNo(*o.exifDate == "us");
    s.ExifEuroDate = yesNo(*o.exifDate == "euro");
  }
  if (o.noSong) s.MP3IDV1Tag = "No";
  if (o.songFields) {
    s.MP3IDV1Tag = "Yes";
    std::string* fields[] = {&s.MP3Artist, &s.MP3Album, &s.MP3Track, &s.MP3Title};
    const char* names[] = {"artist", "album", "track", "title"};
    for (std::size_t i = 0; i < 4; ++i) {
      const bool on =
          std::find(o.songFields->begin(), o.songFields->end(), names[i]) != o.songFields->end();
      *fields[i] = yesNo(on);
    }
  }
}

}  // namespace cli
