// The Dir-style search. A folder is opened once and read as a stream; an entry costs a stat only
// when the folder's listing does not tell its type, and an extended-attribute read only in a
// folder marked as holding flagged entries.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files_internal.h"

namespace win {

namespace detail {

bool SearchBits(const SearchFolder& folder, const dirent& entry, std::string& scratch,
                uint32_t& bits) {
  const std::string_view name = entry.d_name;
  unsigned char type = entry.d_type;
  if (type == DT_UNKNOWN) {
    struct stat st {};
    if (fstatat(folder.fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    type = S_ISDIR(st.st_mode)   ? DT_DIR
           : S_ISREG(st.st_mode) ? DT_REG
           : S_ISLNK(st.st_mode) ? DT_LNK
                                 : 0;
  }
  // A link counts as what it leads to; one that leads nowhere, or to a pipe or a device, is no
  // ordinary file and is left out.
  if (type == DT_LNK) {
    const mode_t target = LinkTargetMode(folder.fd, entry.d_name);
    type = S_ISDIR(target) ? DT_DIR : S_ISREG(target) ? DT_LNK : 0;
  }
  if (type != DT_REG && type != DT_DIR && type != DT_LNK) return false;
  bits = type == DT_DIR ? FILE_ATTRIBUTE_DIRECTORY : 0;
  if (name.front() == '.') bits |= FILE_ATTRIBUTE_HIDDEN;
  if (folder.flagged && type != DT_LNK) {
    scratch = JoinHost(folder.folder.host, name);
    const int64_t stored = ReadStoredBits(scratch);
    if (stored > 0) bits |= static_cast<uint32_t>(stored);
  }
  return true;
}

}  // namespace detail

struct FileSearch::State {
  detail::SearchFolder folder;
  DIR* dir = nullptr;
  detail::WildcardMatcher matcher{"*"};
  uint32_t mask = 0;
  int dots = 0;  // "." and ".." still to come
  std::string path;

  ~State() {
    if (dir != nullptr) {
      closedir(dir);
    } else if (folder.fd >= 0) {
      close(folder.fd);
    }
  }
};

FileSearch::FileSearch(std::string_view pattern, uint32_t attributeMask) : state_(new State) {
  State& s = *state_;
  s.mask = attributeMask;
  if (detail::OpenSearchFolder(pattern, s.folder) != FileError::None) return;
  s.dir = fdopendir(s.folder.fd);
  if (s.dir == nullptr) return;
  s.matcher = detail::WildcardMatcher(s.folder.pattern);
  if ((s.mask & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    s.dots = (s.matcher.Matches(".") ? 1 : 0) | (s.matcher.Matches("..") ? 2 : 0);
  }
}

FileSearch::FileSearch(FileSearch&& other) noexcept : state_(other.state_) {
  other.state_ = nullptr;
}

FileSearch& FileSearch::operator=(FileSearch&& other) noexcept {
  if (this != &other) {
    delete state_;
    state_ = other.state_;
    other.state_ = nullptr;
  }
  return *this;
}

FileSearch::~FileSearch() {
  delete state_;
}

bool FileSearch::Started() const {
  return state_ != nullptr && state_->dir != nullptr;
}

std::string FileSearch::Next() {
  if (!Started()) return {};
  State& s = *state_;
  if (s.dots & 1) {
    s.dots &= ~1;
    return ".";
  }
  if (s.dots & 2) {
    s.dots &= ~2;
    return "..";
  }
  while (const dirent* entry = readdir(s.dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !detail::Addressable(name)) continue;
    if (!s.matcher.MatchesAll() && !s.matcher.Matches(name)) continue;
    uint32_t bits = 0;
    if (!detail::SearchBits(s.folder, *entry, s.path, bits)) continue;
    const uint32_t kinds = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    if ((bits & kinds & ~s.mask) != 0) continue;
    return std::string(name);
  }
  return {};
}

}  // namespace win
