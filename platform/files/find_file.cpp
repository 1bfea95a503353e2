// FindFirstFileA / FindNextFileA / FindClose over one folder stream. Handles are checked against
// the set of open searches, so a stale or foreign handle is refused instead of followed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "platform/files/files_internal.h"

namespace win {
namespace {

struct FindState {
  detail::SearchFolder folder;
  DIR* dir = nullptr;
  detail::WildcardMatcher matcher{"*"};
  int dots = 0;

  ~FindState() {
    if (dir != nullptr) closedir(dir);
  }
};

std::mutex& HandleMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<FindState*>& Handles() {
  static std::unordered_set<FindState*> handles;
  return handles;
}

FindState* Lookup(HANDLE handle) {
  std::lock_guard lock(HandleMutex());
  auto* state = static_cast<FindState*>(handle);
  return Handles().count(state) != 0 ? state : nullptr;
}

void Fill(WIN32_FIND_DATAA& data, std::string_view name, const struct statx& sx, int64_t stored,
          bool linkToFolder) {
  data = WIN32_FIND_DATAA{};
  data.dwFileAttributes = detail::AttributesOfMode(name == "." || name == ".." ? "" : name,
                                                   sx.stx_mode, stored, linkToFolder);
  const auto& birth = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  data.ftCreationTime = detail::ToFileTime(birth.tv_sec, birth.tv_nsec);
  data.ftLastAccessTime = detail::ToFileTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
  data.ftLastWriteTime = detail::ToFileTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  if (!S_ISDIR(sx.stx_mode)) {
    data.nFileSizeHigh = static_cast<uint32_t>(sx.stx_size >> 32);
    data.nFileSizeLow = static_cast<uint32_t>(sx.stx_size & 0xFFFFFFFF);
  }
  // Host names are at most 255 bytes, so the 260-byte field always holds the whole name.
  const size_t len = std::min(name.size(), sizeof data.cFileName - 1);
  std::memcpy(data.cFileName, name.data(), len);
  data.cFileName[len] = '\0';
}

bool NextEntry(FindState& s, WIN32_FIND_DATAA& data) {
  struct statx sx {};
  const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
  while (s.dots != 0) {
    const char* name = (s.dots & 1) ? "." : "..";
    s.dots &= (s.dots & 1) ? ~1 : ~2;
    if (statx(s.folder.fd, name, AT_SYMLINK_NOFOLLOW, mask, &sx) == 0) {
      Fill(data, name, sx, -1, false);
      return true;
    }
  }
  while (const dirent* entry = readdir(s.dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !detail::Addressable(name)) continue;
    if (!s.matcher.MatchesAll() && !s.matcher.Matches(name)) continue;
    if (statx(s.folder.fd, entry->d_name, AT_SYMLINK_NOFOLLOW, mask, &sx) != 0) continue;
    if (!S_ISREG(sx.stx_mode) && !S_ISDIR(sx.stx_mode) && !S_ISLNK(sx.stx_mode)) continue;
    // A link is listed whatever it leads to, so that copies and deletes meet it as a link; only
    // one that leads to a folder is marked a folder.
    const bool link = S_ISLNK(sx.stx_mode);
    const bool linkToFolder = link && S_ISDIR(detail::LinkTargetMode(s.folder.fd, entry->d_name));
    int64_t stored = -1;
    if (s.folder.flagged && !link) {
      stored = detail::ReadStoredBits(detail::JoinHost(s.folder.folder.host, name));
    }
    Fill(data, name, sx, stored, linkToFolder);
    return true;
  }
  return false;
}

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
  if (pattern == nullptr || data == nullptr) return INVALID_HANDLE_VALUE;
  auto state = std::make_unique<FindState>();
  if (detail::OpenSearchFolder(pattern, state->folder) != FileError::None) {
    return INVALID_HANDLE_VALUE;
  }
  state->dir = fdopendir(state->folder.fd);
  if (state->dir == nullptr) {
    close(state->folder.fd);
    return INVALID_HANDLE_VALUE;
  }
  state->matcher = detail::WildcardMatcher(state->folder.pattern);
  state->dots = (state->matcher.Matches(".") ? 1 : 0) | (state->matcher.Matches("..") ? 2 : 0);
  if (!NextEntry(*state, *data)) return INVALID_HANDLE_VALUE;
  std::lock_guard lock(HandleMutex());
  FindState* raw = state.release();
  Handles().insert(raw);
  return raw;
}

bool FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) {
  FindState* state = Lookup(search);
  if (state == nullptr || data == nullptr) return false;
  return NextEntry(*state, *data);
}

bool FindClose(HANDLE search) {
  std::lock_guard lock(HandleMutex());
  auto* state = static_cast<FindState*>(search);
  if (Handles().erase(state) == 0) return false;
  delete state;
  return true;
}

}  // namespace win
