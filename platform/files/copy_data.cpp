#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files_internal.h"

namespace win::detail {

// Copies the whole file; the kernel's copy first, then sendfile, then plain reads and writes.
int CopyData(int in, int out, off_t size) {
  off_t done = 0;
  bool kernelCopy = true;
  while (kernelCopy && done < size) {
    const ssize_t n =
        copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(size - done), 0);
    if (n > 0) {
      done += n;
      continue;
    }
    if (n == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    kernelCopy = false;
  }
  if (kernelCopy) return 0;
  while (done < size) {
    const ssize_t n = sendfile(out, in, nullptr, static_cast<size_t>(size - done));
    if (n > 0) {
      done += n;
      continue;
    }
    if (n == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    break;
  }
  if (done >= size) return 0;
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (ssize_t w = 0; w < n;) {
      const ssize_t m = write(out, buf + w, static_cast<size_t>(n - w));
      if (m < 0 && errno == EINTR) continue;
      if (m < 0) return errno;
      w += m;
    }
  }
}

}  // namespace win::detail
