#include "platform/files/short_names.h"

#include <dirent.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "platform/files/files_internal.h"

namespace win {

namespace {

bool IsShortChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("$%'-_@~`!(){}^#&").find(c) != std::string_view::npos;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The characters of `text` that the 8.3 set holds, in capitals.
std::string ShortChars(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (IsShortChar(c)) out += c;
  }
  return Upper(out);
}

// Where the search for a free number goes on, per first six characters of the base and
// extension. A name's candidates depend only on these and the number, and taken names stay taken,
// so every number below the last one handed out for the same six characters is taken already: a
// folder of 30,000 names that share them is numbered in one pass instead of trying 1, 2, 3... for
// each name.
using NextNumbers = std::unordered_map<std::string, int>;

std::string Generate(std::string_view name, std::unordered_set<std::string>& taken,
                     NextNumbers& next) {
  // Leading dots are dropped before the name is split, as ".profile" has no extension then.
  const std::size_t start = name.find_first_not_of('.');
  name = start == std::string_view::npos ? std::string_view() : name.substr(start);
  const std::size_t dot = name.rfind('.');
  const std::string base = ShortChars(name.substr(0, dot));
  const std::string ext =
      dot == std::string_view::npos ? "" : ShortChars(name.substr(dot + 1)).substr(0, 3);
  int& from = next[base.substr(0, 6) + "." + ext];
  for (int n = std::max(from, 1); n < 1000000; ++n) {
    const std::string tail = "~" + std::to_string(n);
    std::string candidate = base.substr(0, std::min<std::size_t>(6, 8 - tail.size())) + tail;
    if (!ext.empty()) candidate += "." + ext;
    if (taken.insert(candidate).second) {
      from = n + 1;
      return candidate;
    }
  }
  from = 1000000;
  return "";
}

// Every entry of a host folder that a Windows path can name, "." and ".." left out.
std::vector<std::string> FolderNames(const std::string& folderHost) {
  std::vector<std::string> names;
  DIR* dir = opendir(folderHost.c_str());
  if (dir == nullptr) return names;
  while (const dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == ".." || !detail::Addressable(name)) continue;
    names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

// The short name of `name` among the entries of the host folder ("" for a folder mounted in the
// drive table, which stands alone under its Windows name).
std::string ShortNameIn(const std::string& folderHost, const std::string& name) {
  std::vector<std::string> names =
      folderHost.empty() ? std::vector<std::string>() : FolderNames(folderHost);
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) {
    names.push_back(name);
    it = names.end() - 1;
  }
  return ShortNames(names)[static_cast<std::size_t>(it - names.begin())];
}

FileStatus ResolveExisting(std::string_view path, detail::Resolved& r) {
  const FileError error = detail::Resolve(path, r);
  if (error != FileError::None) return detail::Fail(error);
  if (!r.exists) return detail::Fail(FileError::NotFound);
  return {};
}

bool IsMountedFolder(const std::string& winPath) {
  const std::string folded = detail::FoldCase(winPath);
  for (const DriveMount& mount : DriveTable()) {
    if (mount.winPrefix == folded) return true;
  }
  return false;
}

// The short name of the entry at `host`, whose Windows path ends in the component `winName`.
std::string ShortNameOfEntry(const std::string& winPath, std::string_view winName,
                             const std::string& host) {
  if (IsMountedFolder(winPath)) return ShortNameIn("", std::string(winName));
  const std::size_t slash = host.find_last_of('/');
  return ShortNameIn(slash == 0 ? "/" : host.substr(0, slash), host.substr(slash + 1));
}

}  // namespace

bool IsShortName(std::string_view name) {
  if (name.empty() || name.size() > 12 || name.front() == '.') return false;
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  return std::all_of(base.begin(), base.end(), IsShortChar) &&
         std::all_of(ext.begin(), ext.end(), IsShortChar);
}

std::vector<std::string> ShortNames(const std::vector<std::string>& names) {
  std::vector<std::string> shortNames(names.size());
  std::unordered_set<std::string> taken;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!IsShortName(names[i])) continue;
    shortNames[i] = names[i];
    taken.insert(Upper(names[i]));
  }
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
  NextNumbers next;
  for (std::size_t i : order) {
    if (shortNames[i].empty()) shortNames[i] = Generate(names[i], taken, next);
  }
  return shortNames;
}

FileStatus GetShortName(std::string_view path, std::string& shortName) {
  detail::Resolved r;
  if (FileStatus s = ResolveExisting(path, r); !s) return s;
  const std::size_t slash = r.realWin.find_last_of('\\');
  if (slash == std::string::npos || slash + 1 == r.realWin.size()) {
    return detail::Fail(FileError::NotFound);  // a drive root has no name
  }
  shortName = ShortNameOfEntry(r.realWin, std::string_view(r.realWin).substr(slash + 1), r.host);
  return {};
}

FileStatus GetShortPathName(std::string_view path, std::string& shortPath) {
  detail::Resolved r;
  if (FileStatus s = ResolveExisting(path, r); !s) return s;
  detail::ParsedPath parsed;
  if (const FileError e = detail::ParseWinPath(r.realWin, parsed); e != FileError::None) {
    return detail::Fail(e);
  }
  std::string out = std::string(1, static_cast<char>(parsed.drive - 'a' + 'A')) + ":\\";
  std::string winPrefix = std::string(1, parsed.drive) + ":";
  for (std::size_t i = 1; i <= parsed.components.size(); ++i) {
    const std::string_view component = parsed.components[i - 1];
    winPrefix += "\\" + std::string(component);
    detail::Resolved part;
    const FileError e = detail::ResolveParsed(parsed, i, part);
    if (e != FileError::None) return detail::Fail(e);
    if (i > 1) out += '\\';
    out += ShortNameOfEntry(winPrefix, component, part.host);
  }
  shortPath = std::move(out);
  return {};
}

}  // namespace win
