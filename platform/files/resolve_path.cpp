// Windows paths to host paths. The common case costs one lstat: every component is taken as
// written (or as the remembered spelling) and the host is asked once. When that misses, the
// folder as written is tried, so that a missing or differently cased last name costs one lstat
// more; only when the folder misses too is the path walked component by component, with the
// case-insensitive lookups that Windows does.
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win {
namespace detail {
namespace {

struct Start {
  std::shared_ptr<const Table> table;
  const Mount* mount = nullptr;
  std::vector<std::string> folded;  // folded components, trailing dots and blanks dropped
};

FileError FindMount(const ParsedPath& parsed, size_t count, Start& start) {
  start.table = CurrentTable();
  start.folded.resize(count);
  for (size_t i = 0; i < count; ++i) {
    start.folded[i] = FoldCase(StripTrailingDotsAndBlanks(parsed.components[i]));
    if (start.folded[i].empty()) return FileError::InvalidName;
  }
  for (const Mount& m : start.table->mounts) {
    if (m.drive != parsed.drive || m.components.size() > count) continue;
    bool match = true;
    for (size_t i = 0; i < m.components.size() && match; ++i) {
      match = m.components[i] == start.folded[i];
    }
    if (match) {
      start.mount = &m;
      return FileError::None;
    }
  }
  return FileError::NotFound;
}

void Finish(const Start& start, Resolved& out, size_t count) {
  out.isMountRoot = count == start.mount->components.size();
  if (out.isMountRoot) {
    out.folder.clear();
    out.name.clear();
    return;
  }
  const size_t slash = out.host.find_last_of('/');
  out.folder = slash == 0 ? "/" : out.host.substr(0, slash);
  out.name = out.host.substr(slash + 1);
}

bool Lstat(const std::string& path, struct stat& st) {
  return lstat(path.c_str(), &st) == 0;
}

// The real name in `folder` for one written component, or "" when there is none.
// `knownMissing` is a host path already found missing, which is not asked for again.
std::string Match(const std::string& folder, const struct stat& folderStat, std::string_view raw,
                  const std::string& folded, const std::string& key, struct stat& st,
                  const std::string& knownMissing) {
  auto lookup = [&](std::string_view name) {
    const std::string path = JoinHost(folder, name);
    return path != knownMissing && Lstat(path, st);
  };
  std::string remembered;
  const bool hasMemory = RecallSpelling(key, remembered);
  if (hasMemory && IsFolded(raw) && lookup(remembered)) return remembered;
  if (lookup(raw)) return std::string(raw);
  const std::string_view stripped = StripTrailingDotsAndBlanks(raw);
  if (stripped != raw && Lstat(JoinHost(folder, stripped), st)) return std::string(stripped);
  const std::vector<std::string> variants = CaseVariants(folder, folderStat, folded);
  if (variants.empty()) return {};
  std::string chosen = variants.front();
  for (const std::string& v : variants) {
    if (hasMemory && v == remembered) chosen = v;
  }
  if (!Lstat(JoinHost(folder, chosen), st)) return {};
  return chosen;
}

// Where a walk starts: a folder known to exist, reached after `done` components.
struct WalkStart {
  size_t done = 0;
  std::string host;
  std::string realWin;
  std::string key;  // the folded Windows path of that folder
  struct stat st {};
};

FileError StartAtMount(const Start& start, WalkStart& from) {
  const Mount& mount = *start.mount;
  from.done = mount.components.size();
  from.host = mount.hostPath;
  from.realWin = mount.winPrefix;
  from.key = mount.winPrefix;
  struct stat& st = from.st;
  if (stat(from.host.c_str(), &st) != 0) {
    if (errno != ENOENT || !mount.createOnDemand || !MakeFolders(from.host) ||
        stat(from.host.c_str(), &st) != 0) {
      return FileError::NotReady;
    }
  }
  return S_ISDIR(st.st_mode) ? FileError::None : FileError::NotReady;
}

FileError Walk(const ParsedPath& parsed, size_t count, const Start& start, WalkStart from,
               Resolved& out, const std::string& knownMissing = "") {
  std::string cur = std::move(from.host);
  std::string key = std::move(from.key);
  out.realWin = std::move(from.realWin);
  out.exists = true;
  out.st = from.st;
  struct stat st {};
  for (size_t i = from.done; i < count; ++i) {
    key += '\\';
    key += start.folded[i];
    const std::string_view raw = parsed.components[i];
    if (out.exists) {
      if (S_ISLNK(out.st.st_mode) && stat(cur.c_str(), &st) != 0) return FileError::NotFound;
      if (!S_ISLNK(out.st.st_mode)) st = out.st;
      if (!S_ISDIR(st.st_mode)) return FileError::NotFound;
      struct stat child {};
      const std::string real = Match(cur, st, raw, start.folded[i], key, child, knownMissing);
      if (!real.empty()) {
        cur = JoinHost(cur, real);
        out.realWin += '\\';
        out.realWin += real;
        out.st = child;
        continue;
      }
      out.exists = false;
    }
    const std::string_view written = StripTrailingDotsAndBlanks(raw);
    cur = JoinHost(cur, written);
    out.realWin += '\\';
    out.realWin += written;
  }
  out.host = cur;
  if (!out.exists) out.st = {};
  return FileError::None;
}

// Where the path's folder (every component but the last) ends in a candidate's texts.
struct FolderMark {
  bool set = false;
  size_t done = 0;
  size_t hostSize = 0;
  size_t winSize = 0;
};

// Every component as written, or as remembered when it was lowered.
void BuildCandidate(const ParsedPath& parsed, size_t count, const Start& start, Resolved& out,
                    FolderMark* folder = nullptr) {
  const Mount& mount = *start.mount;
  std::string key = mount.winPrefix;
  out.host = mount.hostPath;
  out.realWin = mount.winPrefix;
  for (size_t i = mount.components.size(); i < count; ++i) {
    if (folder != nullptr && i + 1 == count)
      *folder = {true, i, out.host.size(), out.realWin.size()};
    key += '\\';
    key += start.folded[i];
    const std::string_view raw = parsed.components[i];
    std::string remembered;
    const bool useMemory = IsFolded(raw) && RecallSpelling(key, remembered);
    const std::string_view name = useMemory ? std::string_view(remembered) : raw;
    if (out.host.empty() || out.host.back() != '/') out.host += '/';
    out.host += name;
    out.realWin += '\\';
    out.realWin += name;
  }
  Finish(start, out, count);
}

// The folder of a missing path, taken as spelled when it exists so: then only the last
// component is looked up without regard to case. It is the folder the walk from the drive's
// root would reach, since at every step an entry that exists as written (or as remembered) is
// the one preferred.
bool StartAtFolder(const Start& start, const Resolved& candidate, const FolderMark& mark,
                   WalkStart& folder) {
  if (!mark.set) return false;
  folder.done = mark.done;
  folder.host = candidate.host.substr(0, mark.hostSize);
  folder.realWin = candidate.realWin.substr(0, mark.winSize);
  folder.key = start.mount->winPrefix;
  for (size_t i = start.mount->components.size(); i < mark.done; ++i) {
    folder.key += '\\';
    folder.key += start.folded[i];
  }
  if (lstat(folder.host.c_str(), &folder.st) != 0) return false;
  if (!S_ISLNK(folder.st.st_mode)) return S_ISDIR(folder.st.st_mode);
  struct stat target {};
  return stat(folder.host.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

}  // namespace

bool MakeFolders(const std::string& host) {
  struct stat st {};
  if (stat(host.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = host.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(host.substr(0, slash))) return false;
  return mkdir(host.c_str(), 0700) == 0 || errno == EEXIST;
}

FileError ResolveParsed(const ParsedPath& parsed, size_t count, Resolved& out) {
  out = Resolved{};
  Start start;
  if (FileError e = FindMount(parsed, count, start); e != FileError::None) return e;
  FolderMark mark;
  BuildCandidate(parsed, count, start, out, &mark);
  if (lstat(out.host.c_str(), &out.st) == 0) {
    out.exists = true;
    return FileError::None;
  }
  const int err = errno;
  if (err != ENOENT && err != ENOTDIR) return StatusFromErrno(err).error;
  // The candidate itself was just found missing; the walk need not ask for it again.
  const std::string missing = err == ENOENT ? out.host : std::string();
  WalkStart from;
  if (!StartAtFolder(start, out, mark, from)) {
    if (FileError e = StartAtMount(start, from); e != FileError::None) return e;
  }
  if (FileError e = Walk(parsed, count, start, std::move(from), out, missing);
      e != FileError::None) {
    return e;
  }
  Finish(start, out, count);
  return FileError::None;
}

FileError Candidate(std::string_view winPath, Resolved& out) {
  out = Resolved{};
  ParsedPath parsed;
  if (FileError e = ParseWinPath(winPath, parsed); e != FileError::None) return e;
  Start start;
  const size_t count = parsed.components.size();
  if (FileError e = FindMount(parsed, count, start); e != FileError::None) return e;
  BuildCandidate(parsed, count, start, out);
  return FileError::None;
}

FileError Resolve(std::string_view winPath, Resolved& out) {
  ParsedPath parsed;
  if (FileError e = ParseWinPath(winPath, parsed); e != FileError::None) return e;
  return ResolveParsed(parsed, parsed.components.size(), out);
}

FileError ResolveTarget(std::string_view winPath, Target& out) {
  out = Target{};
  ParsedPath parsed;
  if (FileError e = ParseWinPath(winPath, parsed); e != FileError::None) return e;
  const size_t count = parsed.components.size();
  if (count == 0) return FileError::InvalidName;
  Start whole;
  if (FileError e = FindMount(parsed, count, whole); e != FileError::None) return e;
  if (whole.mount->components.size() == count) return FileError::AlreadyExists;
  if (FileError e = ResolveParsed(parsed, count - 1, out.folder); e != FileError::None) return e;
  if (!out.folder.exists) return FileError::NotFound;
  out.folderStat = out.folder.st;
  if (S_ISLNK(out.folderStat.st_mode) && stat(out.folder.host.c_str(), &out.folderStat) != 0) {
    return FileError::NotFound;
  }
  if (!S_ISDIR(out.folderStat.st_mode)) return FileError::NotAFolder;
  out.name = std::string(StripTrailingDotsAndBlanks(parsed.components.back()));
  out.host = JoinHost(out.folder.host, out.name);
  out.variants = CaseVariants(out.folder.host, out.folderStat, FoldCase(out.name), &out.handle);
  return FileError::None;
}

}  // namespace detail

bool ResolvePath(std::string_view winPath, std::string& hostPath, FileError* error) {
  detail::Resolved resolved;
  const FileError e = detail::Resolve(winPath, resolved);
  if (error != nullptr) *error = e;
  if (e != FileError::None) return false;
  hostPath = resolved.host;
  return true;
}

}  // namespace win
