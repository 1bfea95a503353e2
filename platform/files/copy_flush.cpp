#include "platform/files/copy_flush.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/files/files_internal.h"

namespace win {
namespace {

// Long enough that a small copy, done before the first interval ends, pays for one flush only,
// as it did without the thread; short enough that a large one never holds much unwritten data.
constexpr std::chrono::milliseconds kInterval{200};

int FlushOnce(int fd) {
  return syncfs(fd) == 0 ? 0 : errno;
}

// A file system held in memory has nothing to write out while the copy grows; a thread would
// only cost the rest of the process its single-threaded allocator.
bool HeldInMemory(int fd) {
  struct statfs fs {};
  if (fstatfs(fd, &fs) != 0) return false;
  return fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC;
}

}  // namespace

CopyFlush::CopyFlush(std::string_view winPath) {
  detail::Resolved r;
  if (FileError e = detail::Resolve(winPath, r); e != FileError::None) {
    status_ = detail::Fail(e);
    return;
  }
  if (!r.exists) {
    status_ = detail::Fail(FileError::NotFound, ENOENT);
    return;
  }
  fd_ = open(r.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    status_ = detail::StatusFromErrno(errno);
    return;
  }
  if (!HeldInMemory(fd_)) thread_ = std::thread([this] { Run(); });
}

CopyFlush::~CopyFlush() {
  {
    std::lock_guard lock(mutex_);
    // Without CopyDone the copy is being given up: nothing will rely on it.
    if (!done_) lastWanted_ = false;
    done_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) close(fd_);
}

void CopyFlush::Run() {
  std::unique_lock lock(mutex_);
  while (!done_) {
    if (wake_.wait_for(lock, kInterval, [this] { return done_; })) break;
    lock.unlock();
    const int err = FlushOnce(fd_);
    lock.lock();
    // The file system reports a failed write to one flush only; it must not be lost.
    if (err != 0 && status_.ok()) status_ = detail::StatusFromErrno(err);
  }
  if (lastWanted_) LastFlush(lock);
}

void CopyFlush::LastFlush(std::unique_lock<std::mutex>& lock) {
  lastWanted_ = false;
  lock.unlock();
  const int err = FlushOnce(fd_);
  lock.lock();
  if (err != 0 && status_.ok()) status_ = detail::StatusFromErrno(err);
}

void CopyFlush::CopyDone() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  wake_.notify_all();
}

FileStatus CopyFlush::Finished() {
  CopyDone();
  if (thread_.joinable()) thread_.join();
  std::unique_lock lock(mutex_);
  // Without a thread the last flush is made here, once.
  if (fd_ >= 0 && lastWanted_) LastFlush(lock);
  return status_;
}

}  // namespace win
