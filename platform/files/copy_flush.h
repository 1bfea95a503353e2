// The flush of a copy of a whole tree, begun while the copy is still being written: a thread of
// its own flushes the file system that holds the copy at intervals, so that the disk writes the
// copy out as it grows instead of all of it once the copy is done. On a file system held in
// memory (tmpfs) there is no thread, only the last flush.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/files/files.h"

namespace win {

class CopyFlush {
 public:
  // Begins flushing the file system of the folder `winPath` (a Windows path). A folder that
  // cannot be opened gives its failure as Finished's status.
  explicit CopyFlush(std::string_view winPath);
  CopyFlush(const CopyFlush&) = delete;
  CopyFlush& operator=(const CopyFlush&) = delete;
  // Stops flushing; a flush under way is waited for.
  ~CopyFlush();

  // The copy is complete: the last flush begins now, so that it covers everything the copy
  // wrote, and runs while the caller goes on (checking the copy, say).
  void CopyDone();
  // Waits for the last flush (begun by CopyDone, or now); ok when it, and every flush before
  // it, succeeded: a write the disk refused is reported once, to whichever flush comes first.
  FileStatus Finished();

 private:
  void Run();
  // The flush after the copy; `lock` holds mutex_ and holds it again on return.
  void LastFlush(std::unique_lock<std::mutex>& lock);

  int fd_ = -1;
  FileStatus status_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;       // the copy is complete, or given up
  bool lastWanted_ = true;  // the last flush is to run: the copy is complete
  std::thread thread_;
};

}  // namespace win
