// A rename pass over one folder. The folder's names are read once, when the pass begins, and kept
// in step with the pass's own renames, so that the check for a name taken in another letter case
// is a lookup, not two stats of the folder per rename. What that leaves to others: a name another
// program makes in the folder while the pass runs. The very name a rename asks for is refused by
// the host's exclusive rename. One that differs from a new name only in case is found when the
// pass ends, among the names the kernel reported made in the folder meanwhile (or, where it cannot
// report them all, by listing the folder again), and the pass's file is renamed back. Renames the
// pass cannot do this way (a name spelled otherwise on disk, a file gone) take RenameEntry's path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <unordered_map>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;

// How often the pass takes the names reported, so that its own do not fill the kernel's queue.
constexpr size_t kDrainEvery = 1024;
// More names made by others than this, and the folder is listed again instead.
constexpr size_t kMostOthers = 4096;

struct Made {
  std::string from;
  std::string to;
};

// What the pass knows of one folded name.
struct Slot {
  uint32_t count = 0;  // the names of the folder that fold to it
  int64_t made = -1;   // the pass's rename that gave it, while that file holds it
};

// True when both names are there and are two entries, not one.
bool TwoEntries(int dir, const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return fstatat(dir, a.c_str(), &sa, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstatat(dir, b.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 &&
         (sa.st_dev != sb.st_dev || sa.st_ino != sb.st_ino);
}

// FoldCase into a string kept for the purpose: plain ASCII names, the usual ones, need no new
// string each.
void FoldInto(std::string_view name, std::string& out) {
  out.assign(name);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      out = detail::FoldCase(name);
      return;
    }
    if (byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte + ('a' - 'A'));
  }
}

}  // namespace

struct FolderRenames::State {
  std::string win;   // the folder's Windows path, ending in a backslash
  std::string host;  // the folder on the host
  int fd = -1;
  // True while `slots` counts every name of the folder as the pass's renames left it.
  bool known = false;
  std::unordered_map<std::string, Slot> slots;  // by folded name
  std::vector<Made> made;
  std::string key, fromKey;  // folded names, kept to spare a string per fold
  std::unique_ptr<detail::FolderWatch> watch;
  size_t reported = 0;              // the pass's renames matched with the names reported
  std::vector<std::string> others;  // names reported that no rename of the pass made
  bool tooMany = false;

  std::string HostOf(std::string_view name) const { return detail::JoinHost(host, name); }

  // RenameEntry's own path; after one that renamed, `slots` no longer knows the folder.
  FileStatus General(std::string_view from, std::string_view to) {
    const FileStatus status = detail::RenameTo(win + std::string(from), win + std::string(to));
    if (status) known = false;
    return status;
  }

  int Exclusive(const std::string& from, const std::string& to) const {
    if (!detail::RenameFallbackForced()) {
      if (renameat2(fd, from.c_str(), fd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
      if (!detail::RenameUnsupported(errno)) return errno;
    }
    return detail::RenameNoReplaceAt(fd, from, fd, to, HostOf(from), HostOf(to));
  }

  // The pass's own renames are reported in their order; any other name is kept for the end.
  void Drain() {
    if (!watch) return;
    watch->Drain([&](std::string_view name) {
      if (reported < made.size() && made[reported].to == name) {
        ++reported;
      } else if (others.size() < kMostOthers) {
        others.emplace_back(name);
      } else {
        tooMany = true;
      }
    });
  }

  // The pass's renames whose new name `name` differs from only in case, or `name` itself.
  void Clash(std::string_view name, bool check, std::vector<size_t>& clashes) {
    FoldInto(name, key);
    auto found = slots.find(key);
    if (found == slots.end() || found->second.made < 0) return;
    const size_t i = size_t(found->second.made);
    if (made[i].to == name) return;
    if (!check || TwoEntries(fd, made[i].to, std::string(name))) clashes.push_back(i);
  }

  std::vector<size_t> Clashes() {
    std::vector<size_t> clashes;
    if (made.empty()) return clashes;
    Drain();
    if (watch && watch->Whole() && !tooMany) {
      // A name reported may be gone again, or be the pass's own file by a path of its own.
      for (const std::string& name : others) Clash(name, true, clashes);
    } else {
      (void)detail::ReadFolderNames(fd,
                                    [&](std::string_view name) { Clash(name, false, clashes); });
    }
    std::sort(clashes.begin(), clashes.end());
    clashes.erase(std::unique(clashes.begin(), clashes.end()), clashes.end());
    return clashes;
  }

  // `key` and `fromKey` hold the folded new and old names.
  void Note(const std::string& from, const std::string& to) {
    auto old = slots.find(fromKey);
    if (old != slots.end()) {
      Slot& slot = old->second;
      if (slot.made >= 0 && made[size_t(slot.made)].to == from) slot.made = -1;
      if (--slot.count == 0) slots.erase(old);
    }
    Slot& slot = slots[key];
    ++slot.count;
    slot.made = int64_t(made.size());
    made.push_back({from, to});
    if (made.size() % kDrainEvery == 0) Drain();
    // The layer's shared index of the folder does not see these renames, and the entry may have
    // been a folder whose own names were kept.
    detail::ForgetFolder(host);
    detail::ForgetFolder(HostOf(from));
  }
};

FolderRenames::FolderRenames(std::string_view folder) : state_(std::make_unique<State>()) {
  State& s = *state_;
  while (folder.size() > 3 && folder.back() == '\\') folder.remove_suffix(1);
  s.win = std::string(folder);
  if (s.win.empty() || s.win.back() != '\\') s.win += '\\';
  detail::Resolved resolved;
  if (detail::Resolve(folder, resolved) != FileError::None || !resolved.exists) return;
  s.fd = open(resolved.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (s.fd < 0) return;
  s.host = resolved.host;
  // Watched from before the listing, so that no name made meanwhile escapes both. A test of the
  // path of file systems without an exclusive rename (user-space ones among them) gets no watch,
  // as those file systems do not.
  if (!detail::RenameFallbackForced()) s.watch = std::make_unique<detail::FolderWatch>(s.host);
  s.known = detail::ReadFolderNames(s.fd, [&](std::string_view name) {
    FoldInto(name, s.key);
    ++s.slots[s.key].count;
  });
}

FolderRenames::~FolderRenames() {
  (void)Finish();
  if (state_->fd >= 0) close(state_->fd);
}

FileStatus FolderRenames::Rename(std::string_view from, std::string_view to) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  if (!IsValidName(to)) return Fail(FileError::InvalidName, EINVAL);
  State& s = *state_;
  const std::string name(detail::StripTrailingDotsAndBlanks(to));
  if (!s.known || !detail::PlainName(from) || name.empty() || name == from)
    return s.General(from, to);
  FoldInto(name, s.key);
  FoldInto(from, s.fromKey);
  const bool sameKey = s.key == s.fromKey;
  // The old name is one of those that fold like it; a name the folder does not hold shows as
  // missing to the rename itself.
  auto taken = s.slots.find(s.key);
  if (taken != s.slots.end() && taken->second.count > (sameKey ? 1u : 0u)) {
    return Fail(FileError::AlreadyExists, EEXIST);
  }
  const std::string source(from);
  int err = s.Exclusive(source, name);
  // A file system that ignores case reports the file itself as the existing target.
  if (err == EEXIST && sameKey) err = detail::RenameCaseOnly(s.fd, source, name);
  if (err == ENOENT || err == ENOTDIR) return s.General(from, to);
  if (err != 0) return detail::StatusFromErrno(err);
  s.Note(source, name);
  return {};
}

std::vector<std::string> FolderRenames::Finish() {
  State& s = *state_;
  std::vector<std::string> givenBack;
  for (size_t i : s.Clashes()) {
    const Made& m = s.made[i];
    if (detail::TakeFault() && s.Exclusive(m.to, m.from) == 0) givenBack.push_back(m.from);
  }
  s.slots.clear();
  s.made.clear();
  s.others.clear();
  s.watch.reset();
  s.known = false;
  if (!s.host.empty()) detail::ForgetFolder(s.host);
  return givenBack;
}

}  // namespace win
