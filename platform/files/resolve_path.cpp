// Windows paths to host paths. The common case costs one lstat: every component is taken as
// written (or as the remembered spelling) and the host is asked once. When that misses, the
// folder as written is tried, so that a missing or differently cased last name costs one lstat
// more; only when the folder misses too is the path walked component by component, with the
// case-insensitive lookups that Windows does. Asking whether a path in an indexed folder exists
// costs the folder's lstat and a lookup of the name relative to the folder, whether or not it is
// there.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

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

void SplitHost(Resolved& out) {
  const size_t slash = out.host.find_last_of('/');
  out.folder = slash == 0 ? "/" : out.host.substr(0, slash);
  out.name = out.host.substr(slash + 1);
}

void Finish(const Start& start, Resolved& out, size_t count) {
  out.isMountRoot = count == start.mount->components.size();
  if (out.isMountRoot) {
    out.folder.clear();
    out.name.clear();
    return;
  }
  SplitHost(out);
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
  // The name as written comes first: a remembered spelling stands only for a lowered name that
  // names no entry itself, so that a path never settles on a case twin of the one typed.
  std::string remembered;
  const bool hasMemory = RecallSpelling(key, remembered);
  if (lookup(raw)) return std::string(raw);
  if (hasMemory && IsFolded(raw) && lookup(remembered)) return remembered;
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

// True when `raw`, a lowered name the spelling memory knows as `remembered`, is an entry of its
// own in `folder`: a case twin of the remembered one, which the name as written names.
bool ExistsAsWritten(const std::string& folder, std::string_view raw, std::string_view remembered) {
  if (raw == remembered) return false;
  struct stat st {};
  return lstat(JoinHost(folder, raw).c_str(), &st) == 0;
}

// One component as written, or as remembered when it was lowered (and names no entry as
// written), added to a candidate's texts.
void AppendComponent(std::string_view raw, const std::string& folded, std::string& key,
                     Resolved& out) {
  key += '\\';
  key += folded;
  std::string remembered;
  const bool useMemory = IsFolded(raw) && RecallSpelling(key, remembered) &&
                         !ExistsAsWritten(out.host, raw, remembered);
  const std::string_view name = useMemory ? std::string_view(remembered) : raw;
  if (out.host.empty() || out.host.back() != '/') out.host += '/';
  out.host += name;
  out.realWin += '\\';
  out.realWin += name;
}

// The candidate texts of the last few folders asked for. A pass over a folder asks for its files
// one by one, and each would fold and look up every component of the folder again. A kept folder
// holds while the drive table and the spelling memory are those it was built with.
struct KeptFolder {
  std::shared_ptr<const Table> table;
  uint64_t spellings = 0;
  char drive = 0;
  std::vector<std::string> written;  // the folder's components as written
  std::string text;                  // the folder's path as written, up to its last name
  // Whether the spelling memory holds a name in the folder, once asked (-1 before): it holds for
  // as long as the kept folder does, since every change of the memory moves its generation.
  mutable int spellingsIn = -1;
  std::string host;
  std::string realWin;
  std::string key;
};

struct KeptFolders {
  static constexpr size_t kCount = 4;
  std::mutex mutex;
  KeptFolder folders[kCount];
  size_t next = 0;
};

KeptFolders& Kept() {
  static KeptFolders kept;
  return kept;
}

// Called with the kept folders locked.
const KeptFolder* FindKept(const KeptFolders& kept, const ParsedPath& parsed, size_t folderCount,
                           const std::shared_ptr<const Table>& table, uint64_t spellings) {
  for (const KeptFolder& k : kept.folders) {
    if (k.table != table || k.spellings != spellings || k.drive != parsed.drive ||
        k.written.size() != folderCount) {
      continue;
    }
    if (std::equal(k.written.begin(), k.written.end(), parsed.components.begin())) return &k;
  }
  return nullptr;
}

// Runs `use` on the kept folder of the path's first `folderCount` components, with the kept
// folders locked; false when that folder is not kept.
template <typename Use>
bool WithKeptFolder(const ParsedPath& parsed, size_t folderCount, Use use) {
  const std::shared_ptr<const Table> table = CurrentTable();
  KeptFolders& all = Kept();
  std::lock_guard lock(all.mutex);
  const KeptFolder* kept = FindKept(all, parsed, folderCount, table, SpellingGeneration());
  if (kept == nullptr) return false;
  use(*kept);
  return true;
}

// A mount one level below the folder could take a path in it for itself; such a folder is not
// kept, so that a kept folder's paths all lie on its own mount.
bool MountBelow(const Start& start, const ParsedPath& parsed, size_t folderCount) {
  for (const Mount& m : start.table->mounts) {
    if (m.drive != parsed.drive || m.components.size() != folderCount + 1) continue;
    if (std::equal(m.components.begin(), m.components.end() - 1, start.folded.begin())) return true;
  }
  return false;
}

void Keep(const Start& start, uint64_t spellings, const ParsedPath& parsed, size_t folderCount,
          const Resolved& folder, const std::string& key) {
  if (MountBelow(start, parsed, folderCount)) return;
  KeptFolders& kept = Kept();
  std::lock_guard lock(kept.mutex);
  KeptFolder& k = kept.folders[kept.next];
  kept.next = (kept.next + 1) % KeptFolders::kCount;
  k.table = start.table;
  k.spellings = spellings;
  k.drive = parsed.drive;
  k.written.assign(parsed.components.begin(), parsed.components.begin() + folderCount);
  const char* end = folderCount == 0 ? parsed.text.data() + 2
                                     : parsed.components[folderCount - 1].data() +
                                           parsed.components[folderCount - 1].size();
  k.text.assign(parsed.text.data(), end);
  k.host = folder.host;
  k.realWin = folder.realWin;
  k.key = key;
  k.spellingsIn = -1;
}

// The candidate of a path in a kept folder: only its last component is folded and looked up.
// False when the folder is not kept; `error` is then untouched.
bool KeptCandidate(const ParsedPath& parsed, size_t count, Resolved& out, FolderMark* folder,
                   FileError& error) {
  if (count == 0) return false;
  std::string key;
  const bool found = WithKeptFolder(parsed, count - 1, [&](const KeptFolder& kept) {
    out.host = kept.host;
    out.realWin = kept.realWin;
    key = kept.key;
  });
  if (!found) return false;
  const std::string_view raw = parsed.components[count - 1];
  const std::string folded = FoldCase(StripTrailingDotsAndBlanks(raw));
  if (folded.empty()) {
    out = Resolved{};
    error = FileError::InvalidName;
    return true;
  }
  if (folder != nullptr) *folder = {true, count - 1, out.host.size(), out.realWin.size()};
  AppendComponent(raw, folded, key, out);
  SplitHost(out);
  error = FileError::None;
  return true;
}

// The last name of a path in a kept folder, as KeptHost and KeptHostByText take it.
struct KeptName {
  std::string_view raw;
  std::string_view stripped;
  // A name without capitals is its own folded form, and only such a name is looked up in the
  // spelling memory.
  bool lowered = false;
};

KeptName NameOf(std::string_view raw) {
  return {raw, StripTrailingDotsAndBlanks(raw), IsFolded(raw)};
}

// Called with the kept folders locked: the folder's part of the host path, and in `key` what
// the name is looked up in the spelling memory with, when it must be.
FileError BeginKeptHost(const KeptFolder& kept, const KeptName& name, std::string& host,
                        std::string& key) {
  if (name.stripped.empty()) return FileError::InvalidName;
  host.reserve(kept.host.size() + 1 + name.raw.size());
  host = kept.host;
  if (!name.lowered) return FileError::None;
  if (kept.spellingsIn < 0) kept.spellingsIn = SpellingsIn(kept.key) ? 1 : 0;
  if (kept.spellingsIn != 0) key = kept.key;
  return FileError::None;
}

void EndKeptHost(const KeptName& name, std::string& key, std::string& host) {
  std::string remembered;
  if (!key.empty()) {
    key += '\\';
    key += name.stripped;
  }
  const bool useMemory = !key.empty() && RecallSpelling(key, remembered) &&
                         !ExistsAsWritten(host, name.raw, remembered);
  if (host.empty() || host.back() != '/') host += '/';
  host += useMemory ? std::string_view(remembered) : name.raw;
}

// KeptCandidate for a caller that needs only the host path, as for opening a file to read it:
// the folder's host path and the last name, with none of the other texts.
bool KeptHost(const ParsedPath& parsed, std::string& host, FileError& error) {
  const size_t count = parsed.components.size();
  if (count == 0) return false;
  const KeptName name = NameOf(parsed.components[count - 1]);
  std::string key;
  const bool found = WithKeptFolder(parsed, count - 1, [&](const KeptFolder& kept) {
    error = BeginKeptHost(kept, name, host, key);
  });
  if (!found) return false;
  if (error != FileError::None) return true;
  EndKeptHost(name, key, host);
  return true;
}

// Called with the kept folders locked: the kept folder whose text as written, a backslash and a
// plain name make up `winPath` (it parses into the folder's components and that name), or null.
// A kept folder above the path's own folder is passed over: what follows it is no plain name.
const KeptFolder* FindKeptByText(const KeptFolders& all, std::string_view winPath,
                                 const std::shared_ptr<const Table>& table, uint64_t spellings) {
  for (const KeptFolder& k : all.folders) {
    if (k.table != table || k.spellings != spellings || winPath.size() <= k.text.size() + 1 ||
        winPath[k.text.size()] != '\\' || !winPath.starts_with(k.text) ||
        !PlainName(winPath.substr(k.text.size() + 1))) {
      continue;
    }
    return &k;
  }
  return nullptr;
}

// KeptHost for a path that is a kept folder's text as written, a backslash and a plain name,
// without parsing it.
bool KeptHostByText(std::string_view winPath, std::string& host, FileError& error) {
  const std::shared_ptr<const Table> table = CurrentTable();
  std::string key;
  KeptName name;
  {
    KeptFolders& all = Kept();
    std::lock_guard lock(all.mutex);
    const KeptFolder* kept = FindKeptByText(all, winPath, table, SpellingGeneration());
    if (kept == nullptr) return false;
    name = NameOf(winPath.substr(kept->text.size() + 1));
    error = BeginKeptHost(*kept, name, host, key);
    if (error != FileError::None) return true;
  }
  EndKeptHost(name, key, host);
  return true;
}

// The kept folder's host path and the last name of a path directly in it, by its text, when
// the name is taken as written: it has no trailing dots or blanks, and no spelling of it is
// remembered (a resolution would try the remembered spelling first).
bool KeptFolderOfText(std::string_view winPath, std::string& folderHost, std::string_view& name,
                      bool& lowered) {
  const std::shared_ptr<const Table> table = CurrentTable();
  KeptFolders& all = Kept();
  std::lock_guard lock(all.mutex);
  const KeptFolder* kept = FindKeptByText(all, winPath, table, SpellingGeneration());
  if (kept == nullptr) return false;
  const KeptName written = NameOf(winPath.substr(kept->text.size() + 1));
  if (written.stripped.size() != written.raw.size()) return false;
  if (written.lowered) {
    if (kept->spellingsIn < 0) kept->spellingsIn = SpellingsIn(kept->key) ? 1 : 0;
    if (kept->spellingsIn != 0) return false;
  }
  folderHost = kept->host;
  name = written.raw;
  lowered = written.lowered;
  return true;
}

// Every component as written, or as remembered when it was lowered.
void BuildCandidate(const ParsedPath& parsed, size_t count, const Start& start, Resolved& out,
                    FolderMark* folder = nullptr) {
  // Read first: a spelling remembered meanwhile must not be taken as seen by these texts.
  const uint64_t spellings = SpellingGeneration();
  const Mount& mount = *start.mount;
  std::string key = mount.winPrefix;
  out.host = mount.hostPath;
  out.realWin = mount.winPrefix;
  for (size_t i = mount.components.size(); i < count; ++i) {
    if (i + 1 == count) {
      if (folder != nullptr) *folder = {true, i, out.host.size(), out.realWin.size()};
      Keep(start, spellings, parsed, i, out, key);
    }
    AppendComponent(parsed.components[i], start.folded[i], key, out);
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

bool LookupInIndexedFolder(std::string_view winPath, bool& exists, struct stat& st) {
  std::string folder;
  std::string_view written;
  bool lowered = false;
  if (!KeptFolderOfText(winPath, folder, written, lowered) || written.size() > NAME_MAX) {
    return false;
  }
  // Only a folder whose names are indexed: a resolution of a name in it that is missing as
  // written looks for its other spellings there, which the index answers without a walk.
  const std::shared_ptr<const FolderHandle> handle = IndexedFolder(folder);
  if (!handle || UnreachableErrno(folder) != 0) return false;
  // The folder's lstat tells that the descriptor is still the folder the path names, and
  // validates the index; the name is then asked relative to the folder, one component instead of
  // the whole path.
  struct stat folderStat {};
  if (lstat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode) ||
      folderStat.st_dev != handle->dev || folderStat.st_ino != handle->ino) {
    return false;
  }
  char name[NAME_MAX + 1];
  written.copy(name, written.size());
  name[written.size()] = '\0';
  if (fstatat(handle->fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    // A link is a folder when it leads to one, which the resolution asks.
    exists = true;
    return !S_ISLNK(st.st_mode);
  }
  if (errno != ENOENT) return false;
  // A name without capitals is its own folded form.
  const std::string folded = lowered ? std::string() : FoldCase(written);
  if (!CaseVariants(folder, folderStat, lowered ? written : std::string_view(folded)).empty()) {
    return false;
  }
  exists = false;
  st = {};
  return true;
}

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
  FolderMark mark;
  FileError kept = FileError::None;
  const bool fromKept = KeptCandidate(parsed, count, out, &mark, kept);
  if (kept != FileError::None) return kept;
  if (!fromKept) {
    if (FileError e = FindMount(parsed, count, start); e != FileError::None) return e;
    BuildCandidate(parsed, count, start, out, &mark);
  }
  if (const int unreachable = UnreachableErrno(out.host); unreachable != 0)
    return StatusFromErrno(unreachable).error;
  if (lstat(out.host.c_str(), &out.st) == 0) {
    out.exists = true;
    return FileError::None;
  }
  const int err = errno;
  if (err != ENOENT && err != ENOTDIR) return StatusFromErrno(err).error;
  if (fromKept) {
    if (FileError e = FindMount(parsed, count, start); e != FileError::None) return e;
  }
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
  const size_t count = parsed.components.size();
  FileError kept = FileError::None;
  if (KeptCandidate(parsed, count, out, nullptr, kept)) return kept;
  Start start;
  if (FileError e = FindMount(parsed, count, start); e != FileError::None) return e;
  BuildCandidate(parsed, count, start, out);
  return FileError::None;
}

FileError CandidateHost(std::string_view winPath, std::string& host) {
  host.clear();
  FileError kept = FileError::None;
  if (KeptHostByText(winPath, host, kept)) return kept;
  ParsedPath parsed;
  if (FileError e = ParseWinPath(winPath, parsed); e != FileError::None) return e;
  if (KeptHost(parsed, host, kept)) return kept;
  const size_t count = parsed.components.size();
  Start start;
  if (FileError e = FindMount(parsed, count, start); e != FileError::None) return e;
  Resolved out;
  BuildCandidate(parsed, count, start, out);
  host = std::move(out.host);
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

bool HostPathAsWritten(std::string_view winPath, std::string& hostPath) {
  std::string host;
  if (detail::CandidateHost(winPath, host) != FileError::None) return false;
  hostPath = std::move(host);
  return true;
}

bool ResolvePath(std::string_view winPath, std::string& hostPath, FileError* error) {
  detail::Resolved resolved;
  const FileError e = detail::Resolve(winPath, resolved);
  if (error != nullptr) *error = e;
  if (e != FileError::None) return false;
  hostPath = resolved.host;
  return true;
}

}  // namespace win
