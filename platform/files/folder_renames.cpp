// A rename pass over one folder. The folder's names are read once, when the pass begins, and kept
// in step with the pass's own renames, so that the check for a name taken in another letter case
// is a lookup, not two stats of the folder per rename. What that leaves to others: a name another
// program makes in the folder while the pass runs. The very name a rename asks for is refused by
// the host's exclusive rename; one that differs from a new name only in case is found by Finish,
// which lists the folder once more and renames the pass's file back. Renames the pass cannot do
// this way (a name spelled otherwise on disk, a file gone) take RenameEntry's own path.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <unordered_map>

#include "platform/files/files_internal.h"

namespace win {
namespace {

using detail::Fail;

struct Made {
  std::string from;
  std::string to;
};

// What the pass knows of one folded name.
struct Slot {
  uint32_t count = 0;  // the names of the folder that fold to it
  int64_t made = -1;   // the pass's rename that gave it, while that file holds it
};

// A name of the folder itself: the pass's own lookups hold only those.
bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/") == std::string_view::npos;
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
  if (!s.known || !PlainName(from) || name.empty() || name == from) return s.General(from, to);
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
  std::vector<size_t> clashes;
  if (!s.made.empty()) {
    (void)detail::ReadFolderNames(s.fd, [&](std::string_view name) {
      FoldInto(name, s.key);
      auto found = s.slots.find(s.key);
      if (found == s.slots.end() || found->second.made < 0) return;
      if (s.made[size_t(found->second.made)].to != name)
        clashes.push_back(size_t(found->second.made));
    });
  }
  std::sort(clashes.begin(), clashes.end());
  clashes.erase(std::unique(clashes.begin(), clashes.end()), clashes.end());
  std::vector<std::string> givenBack;
  for (size_t i : clashes) {
    const Made& m = s.made[i];
    if (detail::TakeFault() && s.Exclusive(m.to, m.from) == 0) givenBack.push_back(m.from);
  }
  s.slots.clear();
  s.made.clear();
  s.known = false;
  if (!s.host.empty()) detail::ForgetFolder(s.host);
  return givenBack;
}

}  // namespace win
