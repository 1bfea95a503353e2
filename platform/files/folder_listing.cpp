// One reading of a folder for a rename pass: the names and which of them are ordinary files, by
// the search's own rules, so that a plan and the list of current names agree on every entry.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files_internal.h"

namespace win {

bool ListFolderEntries(std::string_view folder, std::vector<ListedEntry>& entries) {
  entries.clear();
  std::string pattern(folder);
  if (pattern.empty() || pattern.back() != '\\') pattern += '\\';
  detail::SearchFolder search;
  if (detail::OpenSearchFolder(pattern, search) != FileError::None) return false;
  DIR* dir = fdopendir(search.fd);
  if (dir == nullptr) {
    close(search.fd);
    return false;
  }
  std::string scratch;
  constexpr uint32_t kNotOrdinary =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !detail::Addressable(name)) continue;
    uint32_t bits = 0;
    const bool searched = detail::SearchBits(search, *entry, scratch, bits);
    entries.push_back({std::string(name), searched && (bits & kNotOrdinary) == 0});
  }
  closedir(dir);
  return true;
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
