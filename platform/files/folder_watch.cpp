// The names made in a folder while a rename pass runs, as the kernel reports them: only on file
// systems of this machine, where every change passes through this kernel (a network file
// system's other clients, or a user-space file system, would make names it never hears of).
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win::detail {
namespace {

bool Local(const std::string& host) {
  struct statfs fs {};
  if (statfs(host.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

FolderWatch::FolderWatch(const std::string& host) {
  if (!Local(host)) return;
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  if (inotify_add_watch(fd_, host.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR) < 0) {
    close(fd_);
    fd_ = -1;
  }
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) close(fd_);
}

void FolderWatch::Drain(const std::function<void(std::string_view)>& each) {
  if (fd_ < 0) return;
  buffer_.resize(256 * 1024);
  for (;;) {
    const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      // EAGAIN: nothing more; anything else leaves the watch unable to say what it saw.
      if (got == 0 || errno != EAGAIN) lost_ = true;
      return;
    }
    for (size_t at = 0; at + sizeof(inotify_event) <= size_t(got);) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer_.data() + at);
      at += sizeof(inotify_event) + event->len;
      // A full queue drops events; the folder went away or was unmounted.
      if ((event->mask & (IN_Q_OVERFLOW | IN_IGNORED)) != 0) lost_ = true;
      if (event->len > 0) each(std::string_view(event->name));
    }
  }
}

}  // namespace win::detail
