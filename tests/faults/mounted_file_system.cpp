#include "tests/faults/mounted_file_system.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "tests/test_data.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A tool of the machine by its name; empty when it is not installed. The system folders are
// looked in too, since an ordinary user's PATH may leave them out.
std::string Tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = std::string(path ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// In a child about to run a tool: its own process group, ended with the test process, its
// output to `log`.
void PrepareChild(const std::string& log, const std::vector<std::string>& env) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  for (const std::string& assignment : env) putenv(const_cast<char*>(assignment.c_str()));
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  dup2(in, 0);
  dup2(out, 1);
  dup2(out, 2);
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& log,
            const std::vector<std::string>& env) {
  const pid_t child = fork();
  if (child != 0) return child;
  PrepareChild(log, env);
  std::vector<char*> raw;
  for (const std::string& arg : argv) raw.push_back(const_cast<char*>(arg.c_str()));
  raw.push_back(nullptr);
  execv(raw[0], raw.data());
  _exit(127);
}

// Runs a tool to its end (at most `seconds`); its exit code, -1 when it had to be killed.
int RunTool(const std::vector<std::string>& argv, const std::string& log,
            const std::vector<std::string>& env = {}, int seconds = 30) {
  const pid_t child = Spawn(argv, log, env);
  if (child < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
}

// Ends a server's process group: politely first, then for good.
void StopGroup(pid_t leader) {
  kill(-leader, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(leader, &status, WNOHANG) == leader) break;
    std::this_thread::sleep_for(milliseconds(10));
  }
  kill(-leader, SIGKILL);
  waitpid(leader, nullptr, WNOHANG);
}

// Read from the kernel's table, so that a file system whose daemon hangs is never asked.
bool IsMountPoint(const fs::path& point) {
  std::ifstream mounts("/proc/self/mounts");
  const std::string wanted = " " + point.string() + " ";
  for (std::string line; std::getline(mounts, line);)
    if (line.find(wanted) != std::string::npos) return true;
  return false;
}

// The FUSE daemon that serves `point`, once it has gone to the background: the process whose
// arguments name the mount point.
pid_t DaemonOf(const fs::path& point) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string args = corvane_test::ReadAll(entry.path() / "cmdline");
    for (std::size_t at = 0; at < args.size();) {
      const std::size_t end = std::min(args.find('\0', at), args.size());
      if (args.compare(at, end - at, point.string()) == 0) return std::stoi(pid);
      at = end + 1;
    }
  }
  return -1;
}

// Unmounts a FUSE mount; a daemon that does not let go (one hung by a killed client) is ended and
// the mount detached, so that no mount outlives the test.
void UnmountFuse(const fs::path& point, pid_t daemon, const std::string& log) {
  const std::string fusermount =
      Tool("fusermount3").empty() ? Tool("fusermount") : Tool("fusermount3");
  for (int i = 0; i < 20 && IsMountPoint(point); ++i) {
    if (!fusermount.empty() && RunTool({fusermount, "-u", point.string()}, log, {}, 10) == 0)
      return;
    std::this_thread::sleep_for(milliseconds(100));
  }
  if (!IsMountPoint(point)) return;
  if (daemon > 0) kill(daemon, SIGKILL);
  (void)umount2(point.c_str(), MNT_DETACH);
  if (IsMountPoint(point) && !fusermount.empty())
    (void)RunTool({fusermount, "-uz", point.string()}, log, {}, 10);
}

int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(s);
  return port;
}

bool Accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return ok;
}

std::string Tail(const std::string& log) {
  const std::string text = corvane_test::ReadAll(log);
  return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

bool MakeImage(const fs::path& image, const char* size, std::string& failure) {
  const std::string log = image.string() + ".log";
  if (RunTool({Tool("truncate"), "-s", size, image.string()}, log) == 0) return true;
  failure = "no image could be made: " + Tail(log);
  return false;
}

bool NeedTools(const std::vector<std::string>& names, std::string& failure) {
  for (const std::string& name : names) {
    if (!Tool(name).empty()) continue;
    failure = name + " is not installed (scripts/install-deps installs it)";
    return false;
  }
  return true;
}

bool NeedFuse(std::string& skip) {
  if (access("/dev/fuse", R_OK | W_OK) == 0) return true;
  skip = "this machine has no /dev/fuse: no FUSE file system can be mounted";
  return false;
}

}  // namespace

const std::vector<FileSystemEntry>& FileSystems() {
  static const std::vector<FileSystemEntry> entries = {
      {FileSystem::Ext4, "ext4", false, true},
      {FileSystem::Tmpfs, "tmpfs", false, true},
      {FileSystem::Fat, "FAT", true, false},
      {FileSystem::Exfat, "exFAT", true, true},
      {FileSystem::Ntfs, "NTFS", false, true},
      {FileSystem::NtfsWindowsNames, "NTFS_windows_names", false, true},
      {FileSystem::Smb, "SMB", true, true},
      {FileSystem::Ssh, "SSH", false, true},
  };
  return entries;
}

std::unique_ptr<MountedFileSystem> MountedFileSystem::Make(FileSystem kind, const fs::path& work,
                                                           std::string& skip,
                                                           std::string& failure) {
  std::unique_ptr<MountedFileSystem> made(new MountedFileSystem);
  made->work_ = work;
  fs::create_directories(work);
  bool ok = false;
  switch (kind) {
    case FileSystem::Ext4:
      ok = made->Ext4(failure);
      break;
    case FileSystem::Tmpfs:
      ok = made->Tmpfs(skip);
      break;
    case FileSystem::Fat:
      ok = made->Fat(skip, failure);
      break;
    case FileSystem::Exfat:
      ok = made->Exfat(skip, failure);
      break;
    case FileSystem::Ntfs:
    case FileSystem::NtfsWindowsNames:
      ok = made->Ntfs(kind == FileSystem::NtfsWindowsNames, skip, failure);
      break;
    case FileSystem::Smb:
      ok = made->Smb(skip, failure);
      break;
    case FileSystem::Ssh:
      ok = made->Ssh(skip, failure);
      break;
  }
  if (!ok) return nullptr;  // what was made is undone here
  return made;
}

MountedFileSystem::~MountedFileSystem() {
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
}

void MountedFileSystem::EndDaemons() const {
  for (const int daemon : daemons_) kill(daemon, SIGKILL);
}

bool MountedFileSystem::MountFuse(const std::vector<std::string>& argv, const fs::path& point,
                                  std::string& failure, const std::vector<std::string>& env) {
  fs::create_directories(point);
  const std::string log = (work_ / "mount.log").string();
  const int code = RunTool(argv, log, env);
  // A tool may report a failure after it mounted: whatever is mounted is unmounted later.
  const pid_t daemon = DaemonOf(point);
  if (daemon > 0) daemons_.push_back(daemon);
  undo_.push_back([point, daemon, log] { UnmountFuse(point, daemon, log); });
  if (code == 0 && IsMountPoint(point)) return true;
  failure = fs::path(argv[0]).filename().string() + " did not mount (exit " + std::to_string(code) +
            "): " + Tail(log);
  return false;
}

bool MountedFileSystem::StartServer(const std::vector<std::string>& argv, int port,
                                    const std::string& log, std::string& failure) {
  const pid_t server = Spawn(argv, log, {});
  if (server < 0) {
    failure = "fork failed";
    return false;
  }
  undo_.push_back([server] { StopGroup(server); });
  for (int i = 0; i < 1000; ++i) {
    if (Accepts(port)) return true;
    int status = 0;
    if (waitpid(server, &status, WNOHANG) == server) break;
    std::this_thread::sleep_for(milliseconds(10));
  }
  failure = fs::path(argv[0]).filename().string() + " did not start on port " +
            std::to_string(port) + ": " + Tail(log);
  return false;
}

bool MountedFileSystem::Ext4(std::string& failure) {
  // The disk of the build folder, where the tests' own temporary folders may lie elsewhere.
  std::random_device random;
  root_ = fs::path(CORVANE_BUILD_DIR) / "file-system-matrix" / std::to_string(random());
  std::error_code error;
  fs::create_directories(root_, error);
  if (error) {
    failure = "cannot make " + root_.string() + ": " + error.message();
    return false;
  }
  undo_.push_back([root = root_] {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  });
  return true;
}

bool MountedFileSystem::Tmpfs(std::string& skip) {
  const fs::path point = work_ / "tmpfs";
  fs::create_directories(point);
  if (mount("tmpfs", point.c_str(), "tmpfs", 0, "size=64m,mode=0700") != 0) {
    skip = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
    return false;
  }
  undo_.push_back([point] { umount2(point.c_str(), MNT_DETACH); });
  root_ = point;
  return true;
}

bool MountedFileSystem::Fat(std::string& skip, std::string& failure) {
  if (!NeedFuse(skip) || !NeedTools({"mkfs.vfat", "fusefat", "truncate"}, failure)) return false;
  const fs::path image = work_ / "card.img";
  const std::string log = (work_ / "mkfs.log").string();
  if (!MakeImage(image, "32M", failure)) return false;
  if (RunTool({Tool("mkfs.vfat"), "-n", "CARD", image.string()}, log) != 0) {
    failure = "mkfs.vfat failed: " + Tail(log);
    return false;
  }
  root_ = work_ / "fat";
  // One thread: fusefat serving several requests at once was seen to hang for good.
  return MountFuse({Tool("fusefat"), "-s", "-o", "rw+", image.string(), root_.string()}, root_,
                   failure);
}

bool MountedFileSystem::Exfat(std::string& skip, std::string& failure) {
  if (!NeedFuse(skip) ||
      !NeedTools({"mkfs.exfat", "mount.exfat-fuse", "losetup", "truncate"}, failure))
    return false;
  const fs::path image = work_ / "drive.img";
  const std::string log = (work_ / "mkfs.log").string();
  if (!MakeImage(image, "64M", failure)) return false;
  if (RunTool({Tool("mkfs.exfat"), "-L", "DRIVE", image.string()}, log) != 0) {
    failure = "mkfs.exfat failed: " + Tail(log);
    return false;
  }
  // exfat-fuse reads a block device only: the image is attached to a loop device.
  const std::string loopLog = (work_ / "losetup.log").string();
  if (RunTool({Tool("losetup"), "--find", "--show", image.string()}, loopLog) != 0) {
    skip = "no loop device can be attached here: " + Tail(loopLog);
    return false;
  }
  std::string device = corvane_test::ReadAll(loopLog);
  while (!device.empty() && (device.back() == '\n' || device.back() == ' ')) device.pop_back();
  undo_.push_back([device, loopLog] { (void)RunTool({Tool("losetup"), "-d", device}, loopLog); });
  root_ = work_ / "exfat";
  return MountFuse({Tool("mount.exfat-fuse"), device, root_.string()}, root_, failure);
}

bool MountedFileSystem::Ntfs(bool windowsNames, std::string& skip, std::string& failure) {
  if (!NeedFuse(skip) || !NeedTools({"mkntfs", "ntfs-3g", "truncate"}, failure)) return false;
  const fs::path image = work_ / "ntfs.img";
  const std::string log = (work_ / "mkfs.log").string();
  if (!MakeImage(image, "64M", failure)) return false;
  if (RunTool({Tool("mkntfs"), "-F", "-f", "-q", "-L", "DRIVE", image.string()}, log) != 0) {
    failure = "mkntfs failed: " + Tail(log);
    return false;
  }
  root_ = work_ / "ntfs";
  std::vector<std::string> argv = {Tool("ntfs-3g"), image.string(), root_.string()};
  if (windowsNames) argv.insert(argv.end(), {"-o", "windows_names"});
  return MountFuse(argv, root_, failure);
}

bool MountedFileSystem::Ssh(std::string& skip, std::string& failure) {
  if (!NeedFuse(skip) || !NeedTools({"sshd", "ssh-keygen", "sshfs", "ssh"}, failure)) return false;
  // sshd insists on its privilege separation folder, which the package's boot-time set-up makes.
  if (geteuid() == 0) (void)mkdir("/run/sshd", 0755);
  const fs::path keys = work_ / "ssh";
  fs::create_directories(keys);
  const fs::path remote = work_ / "remote";
  fs::create_directories(remote);
  const std::string log = (keys / "keygen.log").string();
  for (const char* key : {"host_key", "user_key"}) {
    if (RunTool({Tool("ssh-keygen"), "-q", "-t", "ed25519", "-N", "", "-f", (keys / key).string()},
                log) != 0) {
      failure = "ssh-keygen failed: " + Tail(log);
      return false;
    }
  }
  fs::copy_file(keys / "user_key.pub", keys / "authorized_keys");
  const int port = FreePort();
  std::ofstream(keys / "sshd_config")
      << "ListenAddress 127.0.0.1\nPort " << port << "\nHostKey " << (keys / "host_key").string()
      << "\nAuthorizedKeysFile " << (keys / "authorized_keys").string()
      << "\nPidFile none\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
         "UsePAM no\nPermitRootLogin prohibit-password\nStrictModes no\n"
         "Subsystem sftp internal-sftp\nLogLevel ERROR\n";
  if (!StartServer({Tool("sshd"), "-D", "-e", "-f", (keys / "sshd_config").string()}, port,
                   (keys / "sshd.log").string(), failure))
    return false;
  root_ = work_ / "sshfs";
  server_ = remote;
  const std::string options = "IdentityFile=" + (keys / "user_key").string() +
                              ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                              "BatchMode=yes,LogLevel=ERROR";
  const std::string user = geteuid() == 0 ? "root" : std::string(std::getenv("USER") ?: "root");
  return MountFuse({Tool("sshfs"), "-p", std::to_string(port), "-o", options,
                    user + "@127.0.0.1:" + remote.string(), root_.string()},
                   root_, failure);
}

bool MountedFileSystem::Smb(std::string& skip, std::string& failure) {
  if (!NeedFuse(skip) || !NeedTools({"smbd", "smbnetfs"}, failure)) return false;
  const fs::path server = work_ / "samba";
  for (const char* dir : {"private", "lock", "state", "cache", "pid", "ncalrpc", "share"})
    fs::create_directories(server / dir);
  const int port = FreePort();
  const std::string user = geteuid() == 0 ? "root" : std::string(std::getenv("USER") ?: "root");
  std::ofstream(server / "smb.conf")
      << "[global]\n  interfaces = 127.0.0.1\n  bind interfaces only = yes\n  smb ports = " << port
      << "\n  disable netbios = yes\n  server role = standalone server\n"
         "  map to guest = Bad User\n  guest account = "
      << user << "\n  private dir = " << (server / "private").string()
      << "\n  lock directory = " << (server / "lock").string()
      << "\n  state directory = " << (server / "state").string()
      << "\n  cache directory = " << (server / "cache").string()
      << "\n  pid directory = " << (server / "pid").string()
      << "\n  ncalrpc dir = " << (server / "ncalrpc").string()
      << "\n  log file = " << (server / "log.%m").string()
      << "\n  load printers = no\n  printing = bsd\n  printcap name = /dev/null\n"
         "  disable spoolss = yes\n[share]\n  path = "
      << (server / "share").string()
      << "\n  guest ok = yes\n  guest only = yes\n  read only = no\n  force user = " << user
      << "\n";
  if (!StartServer({Tool("smbd"), "--foreground", "--no-process-group", "--debug-stdout", "-s",
                    (server / "smb.conf").string()},
                   port, (server / "smbd.log").string(), failure))
    return false;
  // smbnetfs reads its configuration from ~/.smb; the test gives it a home of its own, and the
  // share is reached as HOST:PORT/SHARE below the mount.
  const fs::path home = work_ / "smb-home";
  fs::create_directories(home / ".smb");
  std::ofstream(home / ".smb" / "smb.conf") << "[global]\n  client min protocol = SMB2\n";
  std::ofstream(home / ".smb" / "smbnetfs.conf") << "auth \"" << user << "\" \"\"\n";
  fs::permissions(home / ".smb" / "smbnetfs.conf", fs::perms::owner_read | fs::perms::owner_write);
  const fs::path point = work_ / "smbnetfs";
  if (!MountFuse({Tool("smbnetfs"), point.string(), "-o",
                  "smb_query_browsers=false,use_libsecret=false,log_file=" +
                      (home / "smbnetfs.log").string()},
                 point, failure, {"HOME=" + home.string()}))
    return false;
  const fs::path share = point / ("127.0.0.1:" + std::to_string(port)) / "share";
  // The first look at the share connects to the server.
  for (int i = 0; i < 100; ++i) {
    std::error_code error;
    if (fs::is_directory(share, error)) {
      root_ = share;
      server_ = server / "share";
      return true;
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  failure = "smbnetfs does not reach the share " + share.string() + ": " +
            Tail((home / "smbnetfs.log").string());
  return false;
}

}  // namespace faults
