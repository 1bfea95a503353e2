// Shared pieces of the file layer: the drive table, path parsing and resolution, the case-folded
// folder index, attribute storage and the fault seam. Nothing outside platform/files includes this.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace win::detail {

// ---- Status ------------------------------------------------------------------------------------
FileStatus StatusFromErrno(int err);
FileStatus Fail(FileError error, int err = 0);
int ErrnoFor(FileError error);

// ---- Reading -----------------------------------------------------------------------------------
// Reads up to `count` bytes from `offset` of an open file into `bytes` (cut to what was read);
// false on a read error, with `bytes` emptied.
bool ReadAt(int fd, off_t offset, std::size_t count, std::string& bytes);

// ---- Writing -----------------------------------------------------------------------------------
// Writes every byte, going on after a short write or an interrupted one; false (errno set) on a
// write error.
bool WriteAll(int fd, std::string_view bytes);
// Flushes a host folder's entries to disk (the names a rename or create put there); false with
// errno set when the folder cannot be opened or flushed.
bool FlushHostFolder(const std::string& folder);

// ---- Fault seam --------------------------------------------------------------------------------
// Counts one mutating operation; returns the injected failure when this is the chosen one.
FileStatus TakeFault();
// The errno that InjectUnreachable gives lookups of the host path `host`; 0 for none.
int UnreachableErrno(const std::string& host);

// ---- Drive table -------------------------------------------------------------------------------
struct Mount {
  std::string winPrefix;                // "c:" or "c:\windows"
  std::vector<std::string> components;  // folded components after the drive ("windows")
  char drive = 'c';
  std::string hostPath;  // absolute, no trailing "/" except for "/"
  bool createOnDemand = false;
  std::string label;
  bool programFolder = false;  // added by AddProgramFolderMount, not part of the table given
};
struct Table {
  std::vector<Mount> mounts;
  uint64_t generation = 0;
};
std::shared_ptr<const Table> CurrentTable();
std::vector<Mount> ParseDriveText(std::string_view table);
std::vector<Mount> DefaultDrives();
// True when `host` is `base` or lies below it; `rest` is the part after `base` ("" for itself).
bool UnderHost(std::string_view host, std::string_view base, std::string_view& rest);
// ToWinPath, optionally without the mount that AddProgramFolderMount adds.
std::string WinPathOf(std::string_view hostPath, bool viaProgramFolder);
// The host folder of the running executable ("" when the host cannot tell).
std::string ProgramHostFolder();
// When the program's folder lies on no mount of `mounts`, adds one that reaches it as
// "c:\program files\corvane" (on the table's first drive), so that AppPath always names it.
void AddProgramFolderMount(std::vector<Mount>& mounts);
std::vector<std::string> MediaMountPoints();
// The mount points under /media/USER, /run/media/USER and /mnt in a mountinfo text, by name.
std::vector<std::string> MediaMountPointsIn(std::istream& mountinfo, const std::string& user);
// The user's folders of the XDG base directory rules: $XDG_DATA_HOME (~/.local/share),
// $XDG_CONFIG_HOME (~/.config), and the system's configuration folders of $XDG_CONFIG_DIRS
// (/etc/xdg), most important first. Relative settings are ignored, as the rules ask.
std::string DataHome();
std::string ConfigHome();
std::vector<std::string> ConfigDirs();
// An absolute host path without doubled or trailing "/".
std::string NormalHost(std::string_view host);

// ---- The program's folders --------------------------------------------------------------------
struct ProgramFolders {
  std::string executable;  // the executable's folder
  std::string settings;    // the program's folder: settings.ini, exif.ini
  std::string files;       // the files installed with the program: the help
  bool ownFolder = false;  // the program's folder is the executable's own
};
// The folders of a program whose executable lies in `executableFolder` (a host path).
ProgramFolders ProgramFoldersOf(const std::string& executableFolder);
// PrepareAppPath for those folders.
void PrepareProgramFolders(const ProgramFolders& folders,
                           const std::vector<std::string>& defaultFiles);

// ---- Text --------------------------------------------------------------------------------------
std::string FoldCase(std::string_view text);
bool IsFolded(std::string_view text);
std::string_view StripTrailingDotsAndBlanks(std::string_view name);
// Dir-style pattern match without regard to case ("*.*" matches names without a dot too).
class WildcardMatcher {
 public:
  explicit WildcardMatcher(std::string_view pattern);
  bool Matches(std::string_view name) const;
  bool MatchesAll() const { return all_; }

 private:
  std::string folded_;
  bool all_ = false;
  bool literal_ = false;
};
bool HasWildcard(std::string_view text);
// False for a host name that no Windows path can name (it holds a backslash): a search leaves it
// out, since the path built from it would name another entry.
inline bool Addressable(std::string_view name) {
  return name.find('\\') == std::string_view::npos;
}
// A name that parses as one component of its own: an entry of the folder it is joined to.
inline bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '\\' || c == '/' || c == '\0'; });
}

// An open descriptor of an indexed folder, for operations relative to it, and the folder's
// identity when it was opened.
struct FolderHandle {
  int fd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
  FolderHandle() = default;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  ~FolderHandle();
};

// ---- Paths -------------------------------------------------------------------------------------
struct ParsedPath {
  std::string_view text;  // the whole path as given
  char drive = 0;
  std::vector<std::string_view> components;  // raw, as written, empty ones dropped
  bool trailingSeparator = false;
};
FileError ParseWinPath(std::string_view winPath, ParsedPath& parsed);
std::string JoinHost(std::string_view folder, std::string_view name);

struct Resolved {
  std::string host;     // full host path
  std::string folder;   // host folder holding the entry ("" for a mount root)
  std::string name;     // host name of the last component
  std::string realWin;  // the Windows path in the spelling found on disk
  bool exists = false;
  bool isMountRoot = false;
  struct stat st {};  // lstat of host when exists
};
// Resolves a path naming an existing entry, or one to be created (missing trailing components are
// kept as written, without their trailing dots and blanks).
FileError Resolve(std::string_view winPath, Resolved& out);
// The host path that a path names when every component is spelled as on disk, without asking
// the host; `exists` stays false. Callers try it and resolve fully only when it misses.
FileError Candidate(std::string_view winPath, Resolved& out);
// Only the host path of the candidate, for a caller that opens what it names and needs no other
// text of it.
FileError CandidateHost(std::string_view winPath, std::string& host);
// The same for the first `count` components of a parsed path.
FileError ResolveParsed(const ParsedPath& parsed, size_t count, Resolved& out);
// Resolves the folder of a new or replaced entry and the entry itself; `variants` lists the names
// in that folder that equal the entry's name without regard to case.
struct Target {
  Resolved folder;   // the containing folder, which must exist
  std::string name;  // the name as written (trailing dots and blanks dropped)
  std::string host;  // folder host + name
  std::vector<std::string> variants;
  struct stat folderStat {};  // the folder's stat, taken before the caller's change
  std::shared_ptr<const FolderHandle> handle;  // the folder, open; may be null
  int dirFd() const { return handle ? handle->fd : -1; }
};
FileError ResolveTarget(std::string_view winPath, Target& out);
// Makes a host folder and any missing parent (the data folder may not exist yet), private to the
// user; true when the folder is there.
bool MakeFolders(const std::string& host);

// ---- Spelling memory ---------------------------------------------------------------------------
bool RecallSpelling(const std::string& foldedWinPath, std::string& spelling);
void ClearSpellings();
// Whether a path directly in the folder (its folded Windows path, "c:\photos") is remembered:
// when none is, every recall of a name in it misses.
bool SpellingsIn(const std::string& foldedFolder);
// Moves whenever the memory changes.
uint64_t SpellingGeneration();

// ---- Folder listings ---------------------------------------------------------------------------
// The state of the open folder `fd`, taken before its names are read (FolderState).
FolderState StateOfFolder(int fd);
// True when `st` (a fresh stat of the folder) is the folder of `state`, unchanged.
bool SameFolderState(const struct stat& st, const FolderState& state);
struct SearchFolder;
// ListFolderEntries of a search folder already open; its descriptor stays open.
bool ListSearchFolder(const SearchFolder& search, std::vector<ListedEntry>& entries,
                      FolderState* state);

// ---- Folder index (names by their folded form, for case-insensitive lookups) -------------------
// Calls `each` with every name of an open folder but "." and ".."; false when it cannot be read.
bool ReadFolderNames(int folderFd, const std::function<void(std::string_view)>& each);
// `folderStat` is a fresh stat of the folder that validates the cached index. When `handle` is
// given it receives a descriptor of that same folder (or null).
std::vector<std::string> CaseVariants(const std::string& folderHost, const struct stat& folderStat,
                                      std::string_view foldedName,
                                      std::shared_ptr<const FolderHandle>* handle = nullptr);
// The descriptor of a folder whose names are cached, or null when none are. The index is not
// validated here: CaseVariants validates it with a fresh stat.
std::shared_ptr<const FolderHandle> IndexedFolder(const std::string& folderHost);
// FileExists and FolderExists for a path directly in a folder of the path resolver's and the
// index's: the entry's lstat in `st` when `exists`. False when this cannot tell, and the path is
// to be resolved.
bool LookupInIndexedFolder(std::string_view winPath, bool& exists, struct stat& st);
// Keeps a cached index in step with an operation of this layer on the folder; `before` is the
// folder's stat taken before the operation (an index older than that is dropped).
void NoteRenamed(const std::string& folderHost, const struct stat& before, std::string_view removed,
                 std::string_view added);
// Drops the index of a folder changed without a stat taken before.
void ForgetFolder(const std::string& folderHost);
void ClearFolderIndex();

// ---- Attributes --------------------------------------------------------------------------------
constexpr const char* kAttribXattr = "user.corvane.attrib";
// True (errno ENOTSUP) while a test simulates a file system without extended attributes.
bool ExtendedAttributesMissing();
constexpr const char* kFlaggedXattr = "user.corvane.flagged";
constexpr uint32_t kStoredBits =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
// The stored bits of an entry (hidden, system, archive), or -1 when none are stored.
int64_t ReadStoredBits(const std::string& host);
int64_t ReadStoredBitsFd(int fd);
bool FolderFlagged(int folderFd);
bool FolderFlaggedPath(const std::string& folderHost);
FileStatus MarkFolderFlagged(const std::string& folderHost);
// Attributes of an entry from its own (lstat) mode. A link is a reparse point; a link that leads
// to a folder is a folder too, as a folder link is on Windows.
uint32_t AttributesOf(std::string_view name, const struct stat& st, int64_t stored,
                      bool linkToFolder = false);
uint32_t AttributesOfMode(std::string_view name, mode_t mode, int64_t stored,
                          bool linkToFolder = false);
// What a link leads to, followed to its end: its mode, or 0 when it leads nowhere (dangling, a
// loop, a target that cannot be reached).
mode_t LinkTargetMode(int dirFd, const char* name);
// True for a folder, or a link that leads to one.
bool IsFolderEntry(const Resolved& r);

// True when the last component of a Windows path is a valid name for a new entry.
bool LastNameValid(std::string_view path, NameOrigin origin = NameOrigin::Made);

// ---- Searches ----------------------------------------------------------------------------------
// The folder of a search pattern ("c:\photos\*.jpg", "c:\photos\"), opened for reading.
struct SearchFolder {
  Resolved folder;
  std::string pattern;   // the file pattern, "*" when none
  int fd = -1;           // owned by the caller
  bool flagged = false;  // some entry may carry hidden or system flags
};
FileError OpenSearchFolder(std::string_view pattern, SearchFolder& out);
// The attribute bits a search gives an entry of `folder` (folder, hidden, system); false for an
// entry no search returns (a link that leads nowhere, a pipe, a device). `scratch` spares a string.
bool SearchBits(const SearchFolder& folder, const dirent& entry, std::string& scratch,
                uint32_t& bits);

// ---- Rename ------------------------------------------------------------------------------------
// True when a test asked for the paths taken where the file system has no exclusive rename.
bool RenameFallbackForced();
// The errors by which a file system says it has no such rename (EINVAL, ENOSYS, ENOTSUP).
bool RenameUnsupported(int err);
// Moves `from` to `to` without replacing anything at `to`.
int RenameNoReplace(const std::string& from, const std::string& to, bool isFolder);
// The same relative to folder descriptors (AT_FDCWD for paths).
int RenameNoReplaceAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                      const std::string& fromPath, const std::string& toPath);

// After the exclusive rename of `from` to `to` (in folder `dir`) found `to` taken on a file system
// that ignores case: the plain rename that changes the case, done only while `to` is `from`
// itself; EEXIST when it is another entry.
int RenameCaseOnly(int dir, const std::string& from, const std::string& to);
// RenameEntry's work once the fault seam and the new name's check are passed.
FileStatus RenameTo(std::string_view from, std::string_view to);

// ---- Copy --------------------------------------------------------------------------------------
// Copies `size` bytes from the current offset of `in` to `out`: the kernel's copy first, then
// sendfile, then reads and writes. Returns 0 or an errno.
int CopyData(int in, int out, off_t size);

// ---- Filetime ----------------------------------------------------------------------------------
FILETIME ToFileTime(int64_t seconds, uint32_t nanoseconds);

}  // namespace win::detail
