// One reading of a folder for a rename pass: the names and which of them are ordinary files, by
// the search's own rules, so that a plan and the list of current names agree on every entry. The
// folder's state is taken before its names are read, so that a change made while they are read
// shows as a later state.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files_internal.h"

namespace win {
namespace detail {

bool ListSearchFolder(const SearchFolder& search, std::vector<ListedEntry>& entries,
                      FolderState* state) {
  entries.clear();  // its room is kept for the names
  if (state != nullptr) {
    *state = StateOfFolder(search.fd);
    if (search.flagged) state->reusable = false;
  }
  // The folder's own descriptor keeps its place; the listing reads through one of its own.
  const int fd = openat(search.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return false;
  }
  std::string scratch;
  constexpr uint32_t kNotOrdinary =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !Addressable(name)) continue;
    // What a link leads to can change without a change of this folder.
    if (state != nullptr && (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN))
      state->reusable = false;
    uint32_t bits = 0;
    const bool searched = SearchBits(search, *entry, scratch, bits);
    entries.push_back({std::string(name), searched && (bits & kNotOrdinary) == 0});
  }
  closedir(dir);
  return true;
}

}  // namespace detail

bool ListFolderEntries(std::string_view folder, std::vector<ListedEntry>& entries,
                       FolderState* state) {
  entries.clear();
  if (state != nullptr) *state = FolderState{};
  std::string pattern(folder);
  if (pattern.empty() || pattern.back() != '\\') pattern += '\\';
  detail::SearchFolder search;
  if (detail::OpenSearchFolder(pattern, search) != FileError::None) return false;
  const bool read = detail::ListSearchFolder(search, entries, state);
  close(search.fd);
  if (!read && state != nullptr) *state = FolderState{};
  return read;
}

bool FolderUnchanged(std::string_view folder, const FolderState& state) {
  if (!state.reusable) return false;
  detail::Resolved resolved;
  if (detail::Resolve(folder, resolved) != FileError::None || !resolved.exists) return false;
  return detail::SameFolderState(resolved.st, state);
}

bool GetEntryId(std::string_view path, EntryId& id) {
  detail::Resolved resolved;
  if (detail::Resolve(path, resolved) != FileError::None || !resolved.exists) return false;
  struct stat st {};
  if (lstat(resolved.host.c_str(), &st) != 0) return false;
  id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

}  // namespace win
