// Records that must outlive the process, such as the rename journal: small files in the user's
// state folder, $XDG_STATE_HOME/corvane (default ~/.local/state/corvane). The folder lies outside
// every drive, so these calls take names, never paths; the folder is made private on demand.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace win {

// Host path of the state folder, made when missing; "" when it cannot be made.
std::string StateFolder();

// Writes the state file `name` whole or not at all: a temporary file beside it is written and
// flushed to disk, renamed over the old file, and the folder flushed, so that after a crash the
// file holds either its old or its new bytes. Counts twice in the fault seam (see InjectFault).
FileStatus WriteStateFile(std::string_view name, std::string_view bytes);
// The whole state file; false when it is missing or cannot be read. Reading and looking for a
// file never make the state folder.
bool ReadStateFile(std::string_view name, std::string& bytes);
bool StateFileExists(std::string_view name);
// Removes the state file and flushes the folder; a missing file is no failure.
FileStatus RemoveStateFile(std::string_view name);
// Renames the state file to `asideName`, replacing what that name held (both are our own files).
FileStatus SetStateFileAside(std::string_view name, std::string_view asideName);

// Flushes a folder's entries to disk, so that renames made in it survive a power loss.
FileStatus FlushFolder(std::string_view winPath);
// Flushes everything written to the file system that holds the folder (its files' contents, its
// folders and their entries) in one call, as a copy of a whole tree needs before it is relied on.
FileStatus FlushFileSystem(std::string_view winPath);

// An exclusive lock on the state file `name`, held until the object is destroyed. The kernel
// releases it when the process dies, so a lock that cannot be taken belongs to a live process.
// Taken to write, it makes its file (and the state folder) when missing. Taken to look, it makes
// nothing: a missing file is a lock no process holds (Absent), since every process that writes
// makes the file before it locks it.
class StateLock {
 public:
  enum class Use { ToWrite, ToLook };
  explicit StateLock(std::string_view name, Use use = Use::ToWrite);
  ~StateLock();
  StateLock(const StateLock&) = delete;
  StateLock& operator=(const StateLock&) = delete;
  // True when this object holds the lock now.
  bool Held() const { return fd_ >= 0; }
  // True when another process holds it; false when it is held here or could not even be made
  // (the state folder refused).
  bool Busy() const { return busy_; }
  // True when, taken to look, the file did not exist: no process holds the lock, and nothing
  // was made.
  bool Absent() const { return absent_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
  bool absent_ = false;
};

}  // namespace win
