// The file systems users keep their files on, each made by the test in a temporary folder and
// mounted there for as long as the object lives: a FAT and an exFAT image (exFAT on a loop device),
// an NTFS image (plain or refusing the names Windows refuses), a share of a Samba server and a
// folder of an SSH server, both started by the test on 127.0.0.1, a tmpfs and the build folder's
// disk. Everything made is undone in reverse order when the object goes, also after a failure.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace faults {

enum class FileSystem { Ext4, Tmpfs, Fat, Exfat, Ntfs, NtfsWindowsNames, Smb, Ssh };

struct FileSystemEntry {
  FileSystem kind;
  const char* name;  // as the tests are named after it
  bool foldsCase;    // "a.jpg" and "A.jpg" name one file
  // The program can rename a folder there. fusefat cannot: a folder it renames loses its files,
  // and it refuses the replacement of an empty folder that the program's rename without an
  // exclusive rename relies on, so the folder keeps its name (and the backup folder, which is put
  // in place by a rename, cannot live there).
  bool renamesFolders;
};
const std::vector<FileSystemEntry>& FileSystems();

class MountedFileSystem {
 public:
  // Makes and mounts `kind` below `work`. Null when it cannot: `skip` is set when this machine
  // lacks what the mount needs (/dev/fuse, a loop device, the right to mount), `failure` when a
  // step failed that should not have (a tool missing, a server that did not start).
  static std::unique_ptr<MountedFileSystem> Make(FileSystem kind, const std::filesystem::path& work,
                                                 std::string& skip, std::string& failure);
  ~MountedFileSystem();
  MountedFileSystem(const MountedFileSystem&) = delete;
  MountedFileSystem& operator=(const MountedFileSystem&) = delete;

  // A writable folder on the mounted file system.
  const std::filesystem::path& Root() const { return root_; }
  // Ends the FUSE daemons at once, so that a program waiting on a daemon that hangs gets an
  // error instead of waiting for good. Safe to call from another thread.
  void EndDaemons() const;
  // The same folder as the server keeps it on its own disk (SMB, SSH); else Root().
  const std::filesystem::path& ServerRoot() const { return server_.empty() ? root_ : server_; }

 private:
  MountedFileSystem() = default;
  bool Fat(std::string& skip, std::string& failure);
  bool Exfat(std::string& skip, std::string& failure);
  bool Ntfs(bool windowsNames, std::string& skip, std::string& failure);
  bool Smb(std::string& skip, std::string& failure);
  bool Ssh(std::string& skip, std::string& failure);
  bool Tmpfs(std::string& skip);
  bool Ext4(std::string& failure);
  // Mounts the FUSE file system that `argv` runs on `point`, and undoes it later.
  bool MountFuse(const std::vector<std::string>& argv, const std::filesystem::path& point,
                 std::string& failure, const std::vector<std::string>& env = {});
  // Starts a server in the foreground, in a process group of its own that is ended later.
  bool StartServer(const std::vector<std::string>& argv, int port, const std::string& log,
                   std::string& failure);

  std::filesystem::path work_;
  std::filesystem::path root_;
  std::filesystem::path server_;
  std::vector<std::function<void()>> undo_;  // run last first
  std::vector<int> daemons_;                 // the FUSE daemons' process ids
};

}  // namespace faults
