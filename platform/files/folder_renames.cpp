// A rename pass over one folder. The folder's names are read once, when the pass begins, and kept
// in step with the pass's own renames, so that the check for a name taken in another letter case
// is a lookup, not two stats of the folder per rename. What that leaves to others: a name another
// program makes in the folder while the pass runs. The very name a rename asks for is refused by
// the host's exclusive rename. One that differs from a new name only in case is found when the
// pass ends, by listing the folder once more, and the pass's file is renamed back. (A kernel
// watch of the folder would report those names instead, but it costs every rename of the pass
// more than the one listing costs.) Renames the pass cannot do this way (a name spelled otherwise
// on disk, a file gone) take RenameEntry's path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/files/files_internal.h"
#include "platform/files/folded_name_table.h"

namespace win {
namespace {

using detail::Fail;

// A rename of the pass: where its old and new names lie in the pass's buffer of names.
struct Made {
  uint32_t from = 0, fromLength = 0;
  uint32_t to = 0, toLength = 0;
  uint32_t origin = 0, originLength = 0;  // the name the file had when the pass began
};

// What the pass knows of one folded name.
struct Slot {
  uint32_t count = 0;  // the names of the folder that fold to it
  int32_t made = -1;   // the pass's rename that gave it, while that file holds it
};

// True when both names are there and are two entries, not one: a file system that ignores case
// may list the pass's own file in a spelling of its own.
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
  FoldedNameTable folded;  // every folded name met, numbered as `slots`
  std::vector<Slot> slots;
  std::vector<Made> made;
  std::string madeNames;       // the old and new names of `made`
  std::string key, fromKey;    // folded names, kept to spare a string per fold
  std::string source, target;  // the names of a rename, kept for the same reason

  std::string_view From(const Made& m) const { return {madeNames.data() + m.from, m.fromLength}; }
  std::string_view To(const Made& m) const { return {madeNames.data() + m.to, m.toLength}; }
  std::string_view Origin(const Made& m) const {
    return {madeNames.data() + m.origin, m.originLength};
  }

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

  // Adds the pass's rename whose new name differs from the folder's `name` only in case, when
  // the two are two entries: another program made that name meanwhile.
  void Clash(std::string_view name, std::vector<size_t>& clashes) {
    FoldInto(name, key);
    Clash(name, folded.Find(key), clashes);
  }
  // The same for a name whose folded name has the number `id` (kNone: never met).
  void Clash(std::string_view name, int32_t id, std::vector<size_t>& clashes) {
    if (id == FoldedNameTable::kNone) return;
    const Slot& found = slots[size_t(id)];
    if (found.count == 0 || found.made < 0) return;
    const size_t i = size_t(found.made);
    const std::string_view given = To(made[i]);
    if (given == name) return;
    if (TwoEntries(fd, std::string(given), std::string(name))) clashes.push_back(i);
  }

  // Clash over a reading of the folder that gives its names one at a time: they are looked up
  // some hundreds at once, so that their lookups can fetch ahead.
  void ClashesWhileReading(std::vector<size_t>& clashes) {
    constexpr size_t kBatch = 256;
    std::string batch;
    std::vector<uint32_t> starts{0};
    const auto nameAt = [&](size_t n) {
      return std::string_view(batch).substr(starts[n], starts[n + 1] - starts[n]);
    };
    const auto lookUp = [&] {
      folded.FindEach(
          starts.size() - 1, [&](size_t n, std::string& out) { FoldInto(nameAt(n), out); },
          [&](size_t n, int32_t id) { Clash(nameAt(n), id, clashes); });
      batch.clear();
      starts.resize(1);
    };
    (void)detail::ReadFolderNames(fd, [&](std::string_view name) {
      batch.append(name);
      starts.push_back(uint32_t(batch.size()));
      if (starts.size() > kBatch) lookUp();
    });
    lookUp();
  }

  // The names made meanwhile that clash with the pass's renames. The folder is read once more
  // for them; into `listing` and `state` too when they are given.
  std::vector<size_t> Clashes(std::vector<ListedEntry>* listing, FolderState* state) {
    std::vector<size_t> clashes;
    if (made.empty()) return clashes;
    if (listing == nullptr) {
      ClashesWhileReading(clashes);
    } else {
      detail::SearchFolder search;
      search.folder.host = host;
      search.fd = fd;
      search.flagged = detail::FolderFlagged(fd);
      // About as many entries as the pass renamed: the reading does not grow its list in steps.
      listing->reserve(made.size());
      if (detail::ListSearchFolder(search, *listing, state)) {
        const std::vector<ListedEntry>& names = *listing;
        folded.FindEach(
            names.size(), [&](size_t e, std::string& out) { FoldInto(names[e].name, out); },
            [&](size_t e, int32_t id) { Clash(names[e].name, id, clashes); });
      } else {
        *state = FolderState{};
      }
    }
    std::sort(clashes.begin(), clashes.end());
    clashes.erase(std::unique(clashes.begin(), clashes.end()), clashes.end());
    return clashes;
  }

  // The slot of a folded name; null when it was never met.
  Slot* Find(std::string_view foldedName) {
    const int32_t id = folded.Find(foldedName);
    return id == FoldedNameTable::kNone ? nullptr : &slots[size_t(id)];
  }

  // The slot of a folded name, a new one when it is met first. A reference stays good until the
  // next name is met.
  Slot& SlotOf(std::string_view foldedName) {
    const size_t id = size_t(folded.Add(foldedName));
    if (id == slots.size()) slots.emplace_back();
    return slots[id];
  }

  // Counts one name of the folder in `slots`.
  void Count(std::string_view name) {
    FoldInto(name, key);
    ++SlotOf(key).count;
  }
  // Counts the folder's names, all of them at once.
  void CountAll(const std::vector<ListedEntry>& names) {
    folded.AddEach(
        names.size(), [&](size_t e, std::string& out) { FoldInto(names[e].name, out); },
        [&](size_t, int32_t id, bool added) {
          if (added) slots.emplace_back();
          ++slots[size_t(id)].count;
        });
  }

  // Opens the folder for the pass; false when it cannot be found or opened.
  bool Open(std::string_view folder) {
    while (folder.size() > 3 && folder.back() == '\\') folder.remove_suffix(1);
    win = std::string(folder);
    if (win.empty() || win.back() != '\\') win += '\\';
    detail::Resolved resolved;
    if (detail::Resolve(folder, resolved) != FileError::None || !resolved.exists) return false;
    fd = open(resolved.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    host = resolved.host;
    return true;
  }

  void ReadNames() {
    known = detail::ReadFolderNames(fd, [&](std::string_view name) { Count(name); });
  }

  std::vector<std::string> End(std::vector<ListedEntry>* listing, FolderState* state);

  // `key` and `fromKey` hold the folded new and old names.
  void Note(const std::string& from, const std::string& to) {
    // A folded name no longer held keeps its entry, with a count of 0. A file the pass renamed
    // before keeps the name it began with.
    int32_t earlier = -1;
    if (Slot* old = Find(fromKey); old != nullptr && old->count > 0) {
      if (old->made >= 0 && To(made[size_t(old->made)]) == from) {
        earlier = old->made;
        old->made = -1;
      }
      --old->count;
    }
    Slot& slot = SlotOf(key);
    ++slot.count;
    slot.made = int32_t(made.size());
    Made m;
    m.from = uint32_t(madeNames.size());
    m.fromLength = uint32_t(from.size());
    madeNames.append(from);
    m.to = uint32_t(madeNames.size());
    m.toLength = uint32_t(to.size());
    madeNames.append(to);
    if (earlier >= 0) {
      m.origin = made[size_t(earlier)].origin;
      m.originLength = made[size_t(earlier)].originLength;
    } else {
      m.origin = m.from;
      m.originLength = m.fromLength;
    }
    made.push_back(m);
    // The layer's shared index of the folder does not see these renames, and the entry may have
    // been a folder whose own names were kept.
    detail::ForgetFolder(host);
    detail::ForgetFolder(HostOf(from));
  }
};

FolderRenames::FolderRenames(std::string_view folder) : state_(std::make_unique<State>()) {
  if (state_->Open(folder)) state_->ReadNames();
}

FolderRenames::FolderRenames(std::string_view folder, const std::vector<ListedEntry>& names,
                             const FolderState& state)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (!s.Open(folder)) return;
  // The folder opened is the one the names were read from, unchanged since: its names are those.
  struct stat st {};
  if (!state.reusable || fstat(s.fd, &st) != 0 || !detail::SameFolderState(st, state)) {
    s.ReadNames();
    return;
  }
  // Room for the folder's names and a new one for each of them.
  s.folded.Reset(2 * names.size());
  s.slots.reserve(2 * names.size());
  s.CountAll(names);
  s.known = true;
}

FolderRenames::~FolderRenames() {
  (void)Finish();
  if (state_->fd >= 0) close(state_->fd);
}

FileStatus FolderRenames::Rename(std::string_view from, std::string_view to) {
  if (!IsValidName(to)) {
    if (FileStatus fault = detail::TakeFault(); !fault) return fault;
    return Fail(FileError::InvalidName, EINVAL);
  }
  return PutBack(from, to);
}

FileStatus FolderRenames::PutBack(std::string_view from, std::string_view to) {
  if (FileStatus fault = detail::TakeFault(); !fault) return fault;
  if (!detail::PlainName(to)) return Fail(FileError::InvalidName, EINVAL);
  State& s = *state_;
  s.target.assign(detail::StripTrailingDotsAndBlanks(to));
  const std::string& name = s.target;
  if (!s.known || !detail::PlainName(from) || name.empty() || name == from)
    return s.General(from, to);
  FoldInto(name, s.key);
  FoldInto(from, s.fromKey);
  // Note looks the old name up after the rename: its slot comes from memory while the new name
  // is looked up, and its text while the rename runs.
  s.folded.Prefetch(s.fromKey);
  const bool sameKey = s.key == s.fromKey;
  // The old name is one of those that fold like it; a name the folder does not hold shows as
  // missing to the rename itself.
  const Slot* taken = s.Find(s.key);
  if (taken != nullptr && taken->count > (sameKey ? 1u : 0u)) {
    return Fail(FileError::AlreadyExists, EEXIST);
  }
  s.folded.PrefetchText(s.fromKey);
  s.source.assign(from);
  int err = s.Exclusive(s.source, s.target);
  // A file system that ignores case reports the file itself as the existing target.
  if (err == EEXIST && sameKey) err = detail::RenameCaseOnly(s.fd, s.source, s.target);
  if (err == ENOENT || err == ENOTDIR) return s.General(from, to);
  if (err != 0) return detail::StatusFromErrno(err);
  s.Note(s.source, s.target);
  return {};
}

std::vector<std::string> FolderRenames::State::End(std::vector<ListedEntry>* listing,
                                                   FolderState* state) {
  std::vector<std::string> givenBack;
  for (size_t i : Clashes(listing, state)) {
    const std::string origin(Origin(made[i]));
    if (detail::TakeFault() && Exclusive(std::string(To(made[i])), origin) == 0)
      givenBack.push_back(origin);
  }
  // A name given back after the reading changed the folder: the reading is no longer its names.
  if (!givenBack.empty() && state != nullptr) state->reusable = false;
  // The pass's tables are let go here, not when the pass object goes: the caller holds the
  // reading in their place.
  folded.Reset();
  slots = {};
  made = {};
  madeNames = {};
  known = false;
  if (!host.empty()) detail::ForgetFolder(host);
  return givenBack;
}

std::vector<std::string> FolderRenames::Finish() {
  return state_->End(nullptr, nullptr);
}

std::vector<std::string> FolderRenames::Finish(std::vector<ListedEntry>& listing,
                                               FolderState& state) {
  listing.clear();
  state = FolderState{};
  return state_->End(&listing, &state);
}

}  // namespace win
