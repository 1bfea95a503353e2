// The Windows name space on the host: Windows paths ("c:\photos\trip") resolved through the drive
// table, and the file operations the program relies on. No call throws; each failing call says
// so through its result.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class FileError {
  None = 0,
  InvalidName,    // a component is empty, ".", "..", holds a control character or <>:"/\|?*
  NotFound,       // the path or its folder does not exist, or names no drive
  AlreadyExists,  // the target exists (in any letter case)
  AccessDenied,   // permission, read-only medium
  DiskFull,
  NotReady,  // the drive's root cannot be read
  NotEmpty,
  NotAFolder,
  IsAFolder,
  Io,  // any other failure of the host
};

// The outcome of a file operation: ok() or an error with the host's errno (0 when none).
struct FileStatus {
  FileError error = FileError::None;
  int sysErrno = 0;
  bool ok() const { return error == FileError::None; }
  explicit operator bool() const { return ok(); }
};
const char* Describe(FileError error);

// Attribute bits as the classic platform defines them.
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 1;
constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 2;
constexpr uint32_t FILE_ATTRIBUTE_SYSTEM = 4;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 16;
constexpr uint32_t FILE_ATTRIBUTE_ARCHIVE = 32;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 128;
// A symbolic link: an entry of its own, never followed by delete or copy. A link that leads to a
// folder carries the folder bit too, as a folder link does on Windows; one to a file is a file.
constexpr uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 1024;
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// ---- Drive table -------------------------------------------------------------------------------
// c: is the host's root; c:\windows\ lives under the user's data folder; d:, e:, ... are mounted
// media. CORVANE_DRIVES ("c:=/tmp/t1;c:\windows=/tmp/t1-win;d:=/tmp/t2") replaces the table.
struct DriveMount {
  std::string winPrefix;  // "c:" or a folder such as "c:\windows", lower case, no trailing "\"
  std::string hostPath;   // absolute host folder
};
// Replaces the table (tests); an empty text restores the table from the environment.
void SetDriveTable(const std::string& table);
std::vector<DriveMount> DriveTable();
// Drive letters with colon, in order ("c:", "d:").
std::vector<std::string> DriveList();
// True when the drive's root can be read.
bool DriveReady(std::string_view drive);
// The drive's volume label: the name of a medium's mount folder ("" for the host's root).
std::string DriveLabel(std::string_view drive);

// ---- Paths -------------------------------------------------------------------------------------
// Host path of a Windows path; false when it is invalid or names no drive. Components match
// exactly, else without regard to case; when a lowered path matches several entries, the
// spelling this layer handed out last is preferred. Missing trailing components are kept as
// written (so a path to be created resolves too). A "." or ".." component is refused
// (InvalidName): a path never steps out of the folder it names.
bool ResolvePath(std::string_view winPath, std::string& hostPath, FileError* error = nullptr);
// The host path a Windows path names as it is written, without looking at the disk: for a path
// that cannot be resolved now (a folder out of reach), so that a message can still name it as
// this computer does. False when it names no drive or is invalid.
bool HostPathAsWritten(std::string_view winPath, std::string& hostPath);
// Windows path of a host path under one of the drives ("" when outside every drive).
std::string ToWinPath(std::string_view hostPath);
// A full path with its "." and ".." steps taken on its text, as Windows takes them for a path a
// program is given: "c:\sub\..\a.txt" is "c:\a.txt", "c:\sub\.\a.txt" is "c:\sub\a.txt", and
// above the drive's root there is nothing ("c:\..\x" is "c:\x"). Only for the paths of an outside
// host (the control library's callers); the program's own paths keep the rule above, so that a
// name it makes never leaves its folder. Other paths come back unchanged.
std::string ResolveDotComponents(std::string_view winPath);
// The absolute host path of a path the user typed (relative to the working directory, "~" for
// the home folder), with links and "." and ".." resolved; fails when it does not exist.
FileStatus CanonicalHostPath(std::string_view hostPath, std::string& canonical);
// The rule that keeps names built from outside input inside their folder.
bool IsValidName(std::string_view name);
// The longest name a host folder holds, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
// ---- The program's folders (see program_folder.cpp for the rule) -----------------------------
// The program's folder, as a Windows path without trailing backslash: the folder that holds
// settings.ini and exif.ini. The executable's own folder when the user may write it and the
// program is not installed; otherwise the user's configuration folder $XDG_CONFIG_HOME/corvane.
// When the drive table leaves that folder out, the layer reaches it as "c:\program files\corvane".
std::string AppPath();
// The folder of the files installed with the program (its help): PREFIX/share/corvane when the
// program is installed, else the executable's folder.
std::string AppFilesPath();
// Makes the program's folder ready at start-up: when it is the user's configuration folder, it is
// created, and each of `defaultFiles` ("settings.ini") that it lacks is copied there from a copy
// shipped beside the executable or in $XDG_CONFIG_DIRS/corvane (/etc/xdg/corvane). Never replaces
// a file of the user's.
void PrepareAppPath(const std::vector<std::string>& defaultFiles);
// Replaces the answers of AppPath and AppFilesPath (tests: the program in one folder); an empty
// text restores the program's own folders.
void SetAppPath(std::string_view winPath);
// The program's current folder: the process's working directory as a Windows path ("c:\photos",
// or a root "c:\"), the root of the table's first drive when it lies on no drive ("" when the
// table has no drive).
std::string CurrentDirectory();
// Records the real spelling of a path handed to the user (a folder chosen in a directory list), so
// that the same path lowered later still names that entry when entries differ only in case.
// Searches record the spelling of the folder they list. The memory is bounded.
void RememberSpelling(std::string_view winPath);
// A walk over a tree names each entry by its host name: where the lowered path of the entry `name`
// of `folder` was remembered for another entry that differs from it only in case (a search of
// "Sub" beside "sub"), the entry's own name takes its place. Nothing is stored otherwise.
void KeepEntrySpelling(std::string_view folder, std::string_view name);

// ---- Searches ----------------------------------------------------------------------------------
// Search with an attribute mask, as the classic Dir does: `pattern` is a folder path followed by
// a file pattern ("c:\photos\*.*", "c:\photos\") or a folder path ending in "\" (every entry).
// Mask 0 returns ordinary files only (neither folders nor hidden nor system files); the bits
// hidden 2, system 4 and folder 16 add those entries. With the folder bit, "." and ".." come
// first when the pattern matches them, as the classic Dir returns them. A symbolic link counts as
// what it leads to (a file, or a folder); one that leads nowhere is left out. Next() returns
// names, then "".
class FileSearch {
 public:
  explicit FileSearch(std::string_view pattern, uint32_t attributeMask = 0);
  FileSearch(FileSearch&&) noexcept;
  FileSearch& operator=(FileSearch&&) noexcept;
  ~FileSearch();
  std::string Next();
  bool Started() const;  // false when the folder could not be opened

 private:
  struct State;
  State* state_;
};

// One reading of a folder, as a rename pass plans with it: every name the folder holds ("." and
// "..", and names no Windows path can carry, left out), each marked whether it is an ordinary file
// as FileSearch with mask 0 finds one. Folders, links that lead nowhere, hidden and system
// entries are there, unmarked. False when the folder cannot be read.
struct ListedEntry {
  std::string name;
  bool ordinary = false;
};
// The folder a listing was read from, as it was then: its identity and change times, taken
// before the names were read. `reusable` is false for a listing that a later unchanged state
// could not vouch for: a folder on a file system whose change times are coarse or kept by a
// server, one whose entries carry flags of their own, one holding links (what a link leads to can
// change elsewhere).
struct FolderState {
  uint64_t volume = 0, file = 0;
  int64_t modifiedNs = 0, changedNs = 0;
  bool reusable = false;
};
bool ListFolderEntries(std::string_view folder, std::vector<ListedEntry>& entries,
                       FolderState* state = nullptr);
// True when a listing read in `state` is still the folder's listing: the folder `folder` names is
// the one it was read from, unchanged since. False for a state that is not reusable.
bool FolderUnchanged(std::string_view folder, const FolderState& state);

// What tells one entry from another whatever its name: the volume and the file's number on it,
// as the classic file information gives them. A link is its own entry.
struct EntryId {
  uint64_t volume = 0;
  uint64_t file = 0;
  bool operator==(const EntryId&) const = default;
};
// False when the entry cannot be read.
bool GetEntryId(std::string_view path, EntryId& id);

// The find-data record of FindFirstFileA / FindNextFileA.
struct FILETIME {
  uint32_t dwLowDateTime = 0;
  uint32_t dwHighDateTime = 0;
};
constexpr int MAX_PATH = 260;
struct WIN32_FIND_DATAA {
  uint32_t dwFileAttributes = 0;
  FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
  uint32_t nFileSizeHigh = 0;
  uint32_t nFileSizeLow = 0;
  uint32_t dwReserved0 = 0;
  uint32_t dwReserved1 = 0;
  char cFileName[MAX_PATH] = {};
  char cAlternateFileName[14] = {};
};
using HANDLE = void*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
// Every entry of the folder, "." and ".." first, hidden and system ones included. A name longer
// than 259 bytes is cut at 259 bytes and ended by NUL. A link is an entry of its own (reparse
// point; with the folder bit when it leads to a folder), listed even when it leads nowhere; pipes
// and devices, and names that hold a backslash (no Windows path can name them), are left out,
// here and in FileSearch.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
bool FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
bool FindClose(HANDLE search);

// ---- Operations --------------------------------------------------------------------------------
// Where the last name of a path to be made comes from. A name the program made (from outside
// input, options, a master name) must pass IsValidName. A name carried over from an entry that
// the host holds, or held (a copy of that entry under its own name, the folder an undo brings
// back), is kept as the host spells it, ":" or "?" included; only a name no Windows path can
// carry ("", ".", "..", one with a backslash) is refused.
enum class NameOrigin { Made, Carried };
// MkDir: the parent must exist. A made name fails when the folder holds it in any letter case; a
// carried one only when it holds that very spelling, so that a copy keeps "Sub" and "sub" apart
// where the file system does.
FileStatus CreateFolder(std::string_view path, NameOrigin origin = NameOrigin::Made);
FileStatus RemoveFolder(std::string_view path);  // RmDir: only an empty folder
// FileCopy: overwrites an existing destination file (one that differs only in case included; a
// destination link is replaced, not written through); a link is copied as a link. The copy keeps
// the last write time and the hidden/system flags. It is written to a temporary file beside the
// destination and put into place only when complete, so a failure (a full disk) never leaves a
// half-written destination.
// Where a copy goes. Anywhere: through a temporary file, as above. Checked: a folder whose copies
// are all checked against a list of sizes and write times before anyone relies on them (a backup
// being built, a folder an undo brings back): a free name is written in place, exclusively, which
// spares the temporary file; a copy that fails is removed. One cut off with the process leaves
// under its name a file that such a list never takes for a good one: its bytes come first and
// its write time, the source's, last.
enum class CopyPlace { Anywhere, Checked };
FileStatus CopyFile(std::string_view source, std::string_view destination,
                    NameOrigin origin = NameOrigin::Made, CopyPlace place = CopyPlace::Anywhere);
// The copy of a folder's files and links into an existing folder, each under its own host name
// (whatever characters it holds) and as CopyFile copies it: an entry of that very name in the
// destination is replaced. Both folders are found once, so a file costs what its copy costs.
// `met` is called for each entry of `source` that FindFirstFileA lists, in the folder's order,
// with its host name, whether it is a folder (not copied: the caller makes it and goes into it)
// and the status of its copy. Fails when either folder cannot be opened.
using CopyMet = std::function<void(const std::string& name, bool folder, const FileStatus& copied)>;
FileStatus CopyFolderFiles(std::string_view source, std::string_view destination, CopyPlace place,
                           const CopyMet& met);
// Kill: a link is deleted as a link; a read-only file is refused (AccessDenied) until its
// attribute is cleared; wildcards are not expanded.
FileStatus DeleteFile(std::string_view path);
// Kill for many files of one folder: each of `names` (host names, as a listing gives them) is
// deleted as DeleteFile deletes it, relative to the folder found once, and `each` (when given)
// is called after each. Returns the first failure; the other names are still tried.
FileStatus DeleteFolderFiles(std::string_view folder, const std::vector<std::string>& names,
                             const std::function<void()>& each = nullptr);
// Name ... As: never replaces an existing entry, except the same file under another letter case.
// A move to another device fails (Io, EXDEV).
FileStatus RenameEntry(std::string_view from, std::string_view to);
// RenameEntry for many entries of one folder, one after another (a rename pass). Each rename
// keeps RenameEntry's rules: it never replaces an entry and never makes two names that differ
// only in case. The folder is resolved and read once; the pass keeps its names in step with its
// own renames instead of asking the host again for each one, so a rename costs one system call.
// A name that another program makes in the folder meanwhile is refused by the host when it is the
// very name asked for; one that differs from a new name only in case is found by Finish (among
// the names the kernel reported made in the folder, or by reading the folder again where it
// cannot report them all), which gives the pass's file its old name back.
class FolderRenames {
 public:
  explicit FolderRenames(std::string_view folder);  // "c:\photos" or "c:\photos\"
  // The same, with the folder's names taken from a listing read before (`names` in `state`)
  // while the folder is unchanged since, instead of reading them again.
  FolderRenames(std::string_view folder, const std::vector<ListedEntry>& names,
                const FolderState& state);
  FolderRenames(const FolderRenames&) = delete;
  FolderRenames& operator=(const FolderRenames&) = delete;
  ~FolderRenames();
  // Renames the entry `from` of the folder to `to` (names, not paths); counts as one file
  // operation, as RenameEntry does.
  FileStatus Rename(std::string_view from, std::string_view to);
  // Rename for giving a file of this pass back a name it held before: the name is carried, not
  // made, so it may hold what Windows names may not (":"), as RestoreEntryName allows.
  FileStatus PutBack(std::string_view from, std::string_view to);
  // Ends the pass: the names the entries had when the pass began, of those that got them back
  // because another program made a name in the folder that differs from their new one only in
  // case. A file renamed more than once in the pass (through a temporary name) is followed back
  // to its first name.
  std::vector<std::string> Finish();
  // Finish, which reads the folder once more when the pass renamed anything: that reading is
  // given in `listing` and `state` (as ListFolderEntries gives them; `state` not reusable when
  // there was none, or when a name was given back after it).
  std::vector<std::string> Finish(std::vector<ListedEntry>& listing, FolderState& state);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
// The two existing entries swap places (a finished copy takes the place of an old one, and the old
// one is then at hand under the first name). Atomic where the file system can; elsewhere three
// renames that replace nothing and put things back when one fails. Both must be on one device.
FileStatus ExchangeEntries(std::string_view a, std::string_view b);
// RenameEntry for giving an entry back a name that the host gave it before (the recovery of a
// cut-off rename): the name is a host name carried by the program, not one it made, so it may
// hold what Windows names may not (":"). It still never replaces and never leaves its folder.
FileStatus RestoreEntryName(std::string_view from, std::string_view to);
// Writes the program's own small file `path` whole or not at all: a temporary file beside it is
// written and flushed to disk, renamed over the old file, and the folder flushed, so that after a
// crash the file holds either its old or its new bytes. It replaces what `path` held, so it is
// for records the program keeps (the undo record), never for the user's files.
FileStatus WriteFileWhole(std::string_view path, std::string_view bytes);
uint32_t GetAttributes(std::string_view path);  // INVALID_FILE_ATTRIBUTES on failure
FileStatus SetAttributes(std::string_view path, uint32_t attributes);
bool FolderExists(std::string_view path);  // a folder, or a link that leads to one
// What a path names now. NotFound (or NotAFolder) when it names nothing: the entry, or a folder on
// its way, is missing. Another error when the host could not tell (a mount whose server went
// away, an unplugged device, a folder on the way that may not be searched, a failing disk), with
// the host's errno. Ok when it names an entry; `folder` then says whether it is a folder (or a
// link that leads to one).
FileStatus Probe(std::string_view path, bool* folder = nullptr);
// True for a Probe that found nothing there, as against one that could not tell.
inline bool NamesNothing(const FileStatus& probed) {
  return probed.error == FileError::NotFound || probed.error == FileError::NotAFolder;
}
// The reason of a failed status as a user reads it: the host's own words for its errno when it
// gave one ("Transport endpoint is not connected"), else the kind of error.
std::string DescribeStatus(const FileStatus& status);
bool FileExists(std::string_view path);  // any other entry, a link to a file included
// Size in bytes; -1 when the entry cannot be read.
long long FileLength(std::string_view path);
// Whole file, or its first `limit` bytes / the last `limit` bytes. False when it cannot be read.
bool ReadFileBytes(std::string_view path, std::string& bytes, std::size_t limit = SIZE_MAX);
bool ReadFileTail(std::string_view path, std::string& bytes, std::size_t count);
// A regular file opened for reading (a folder, a device or a pipe is refused), for readers that
// take several parts of one file without resolving and opening it again for each.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string_view path);
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();
  bool IsOpen() const { return fd_ >= 0; }
  uint64_t Size() const { return size_; }
  // `count` bytes from `offset` into `bytes`, fewer at the end of the file; false when the file
  // is not open or the read fails.
  bool ReadAt(uint64_t offset, std::size_t count, std::string& bytes) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};
// ReadFileBytes for a small file read again and again (a settings file): the bytes are kept
// between reads, and a read asks the host only for a stat of the file's folder and, when the
// file exists, of the file. Any change on disk is seen by the next read: the file written,
// replaced, created (in any letter case) or removed, its folder renamed or replaced, and a new
// drive table or remembered spelling. A file is kept only once its folder exists as spelled and
// its change times have settled (see SetCacheSettleTime); until then every read is a fresh one.
bool ReadFileBytesCached(std::string_view path, std::string& bytes, std::size_t limit = SIZE_MAX);
// Tests: how old the change times of a file and its folder must be before a read is kept (3,000
// ms by default, longer than any host clock's tick, so that a change in the same tick as the
// read still shows in the times).
void SetCacheSettleTime(int milliseconds);
// Moves an entry to the user's Trash (freedesktop.org layout under the data folder); an entry on
// another device goes to that device's own Trash (TOPDIR/.Trash-UID). Never overwrites there.
FileStatus MoveToTrash(std::string_view path);

// Fault injection for tests: the Nth file operation from now (1 = the next) fails with `error`,
// and so do the `count` - 1 operations after it. Every call that changes the disk counts once
// (create, remove, copy, delete, rename, attributes, trash); a copy fails after writing
// part of its temporary file, as a disk filling up would. A state file's write counts twice: when
// its temporary file is made and half way through writing it.
void InjectFault(int nth, FileError error, int count = 1);
// Runs `action` when the Nth file operation from now begins, before it touches the disk; the
// operation then goes on (unless the action ends the process). The action may use the layer.
void InjectAction(int nth, std::function<void()> action);
// From now on the folder `winFolder` and everything in it cannot be reached: looking it up fails
// with `sysErrno` (ENOTCONN, EIO, ENODEV ...), as on a mount whose server went away. ClearFaults
// ends it.
void InjectUnreachable(std::string_view winFolder, int sysErrno);
void ClearFaults();
// The number of file operations counted so far in this process, for placing faults.
int64_t FileOperationCount();
// Tests: makes RenameEntry take its path for file systems without an exclusive rename.
void ForceRenameFallback(bool on);
// Tests: every extended-attribute call fails with ENOTSUP, as on FAT and exFAT media. Hidden and
// system flags then read as not set; a write that would set one fails (AccessDenied), one that
// clears them succeeds.
void SimulateNoExtendedAttributes(bool on);

}  // namespace win
