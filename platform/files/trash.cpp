// The user's Trash as freedesktop.org lays it out: the entry goes to Trash/files/NAME and a
// Trash/info/NAME.trashinfo tells where it came from and when. The info file is created first
// and exclusively, which reserves NAME; nothing in the Trash is ever overwritten.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;
using detail::StatusFromErrno;
using detail::WriteAll;

// Path= holds the original location as a URL path: every byte outside the unreserved set and
// "/" is escaped.
std::string EscapePath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Now() {
  const time_t t = time(nullptr);
  tm local{};
  localtime_r(&t, &local);
  char buf[32];
  strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return buf;
}

// "photo.jpg", then "photo.2.jpg", "photo.3.jpg", ...
std::string Candidate(const std::string& name, int n) {
  if (n == 1) return name;
  const size_t dot = name.find_last_of('.');
  std::string number = ".";
  number += std::to_string(n);
  if (dot == std::string::npos || dot == 0) return name + number;
  return name.substr(0, dot) + number + name.substr(dot);
}

// A Trash: its folder and how its entries' Path= lines are written.
struct TrashCan {
  std::string folder;
  std::string topdir;  // for a Trash on another device: the device's top folder, else ""
};

bool Prepare(const TrashCan& can) {
  return detail::MakeFolders(can.folder) && detail::MakeFolders(can.folder + "/files") &&
         detail::MakeFolders(can.folder + "/info");
}

// The top folder of the device that holds `host`: the last ancestor on the same device.
std::string TopDir(const std::string& host, dev_t device) {
  std::string top = host;
  while (top != "/") {
    const size_t slash = top.find_last_of('/');
    const std::string parent = slash == 0 ? "/" : top.substr(0, slash);
    struct stat st {};
    if (stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
    top = parent;
  }
  return top;
}

// Moves the entry into `can`; EXDEV when the Trash lies on another device.
int MoveInto(const TrashCan& can, const detail::Resolved& r) {
  std::string origin = r.host;
  if (!can.topdir.empty() && can.topdir != "/") origin = r.host.substr(can.topdir.size() + 1);
  const std::string body =
      "[Trash Info]\nPath=" + EscapePath(origin) + "\nDeletionDate=" + Now() + "\n";
  for (int n = 1; n < 10000; ++n) {
    const std::string name = Candidate(r.name, n);
    const std::string infoPath = can.folder + "/info/" + name + ".trashinfo";
    const int fd = open(infoPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return errno;
    const bool written = WriteAll(fd, body);
    const int closed = close(fd);
    if (!written || closed != 0) {
      const int err = errno;
      unlink(infoPath.c_str());
      return err != 0 ? err : EIO;
    }
    const int err = detail::RenameNoReplace(r.host, can.folder + "/files/" + name, false);
    if (err == 0) return 0;
    unlink(infoPath.c_str());
    if (err != EEXIST) return err;
  }
  return EEXIST;
}

}  // namespace

FileStatus MoveToTrash(std::string_view path) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  detail::Resolved r;
  if (FileError e = detail::Resolve(path, r); e != FileError::None) return Fail(e);
  if (!r.exists) return Fail(FileError::NotFound, ENOENT);
  if (r.isMountRoot) return Fail(FileError::AccessDenied, EBUSY);
  const TrashCan home{detail::DataHome() + "/Trash", ""};
  if (!detail::MakeFolders(detail::DataHome()) || !Prepare(home)) return StatusFromErrno(errno);
  int err = MoveInto(home, r);
  if (err == EXDEV) {
    // An entry on another device goes to that device's own Trash, never copied across.
    const std::string top = TopDir(r.folder, r.st.st_dev);
    const TrashCan device{(top == "/" ? "" : top) + "/.Trash-" + std::to_string(getuid()), top};
    err = Prepare(device) ? MoveInto(device, r) : errno;
  }
  if (err != 0) return StatusFromErrno(err);
  detail::ForgetFolder(r.folder);
  detail::ForgetFolder(r.host);
  return {};
}

}  // namespace win
