#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/file_list.h"
#include "engine/folder_items.h"
#include "engine/folder_paths.h"
#include "platform/files/files.h"

namespace engine {
namespace {

std::string HostPathOf(const std::string& winPath) {
  std::string host;
  if (!win::ResolvePath(winPath, host)) return {};
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

void ShowProgress(Engine& e, double percent) {
  // A value beyond the bar's range is refused and the bar keeps its last value.
  (void)e.ui.prgBar1.SetValue(static_cast<float>(percent));
}

// Keeps the first failure of a copy, the one the user is told about.
void Note(CopyFailure* failure, const std::string& path, const win::FileStatus& status) {
  if (status.ok() || failure == nullptr || !failure->path.empty()) return;
  failure->path = path;
  failure->status = status;
}

// `guard` is the host path of the top destination: a copy never descends into its own
// destination, which would copy without end. Entries keep their host names, whatever characters
// they hold: the copy carries them, it makes no new ones.
int64_t CopyContents(Engine& e, const std::string& source, const std::string& destination,
                     const std::string& guard, CopyFailure* failure, win::CopyPlace place) {
  int64_t count = 0;
  std::vector<std::string> subfolders;
  ShowProgress(e, 0);
  // A link to a folder is copied as a link, never entered.
  const win::FileStatus listed = win::CopyFolderFiles(
      source, destination, place,
      [&](const std::string& name, bool folder, const win::FileStatus& copied) {
        ++count;
        ShowProgress(e, double(count) * e.state.ProgressStep);
        if (!folder) {
          Note(failure, source + name, copied);
          return;
        }
        const win::FileStatus made =
            win::CreateFolder(destination + name, win::NameOrigin::Carried);
        if (made.error != win::FileError::AlreadyExists) Note(failure, source + name, made);
        subfolders.push_back(name);
      });
  if (!listed.ok()) Note(failure, source, {win::FileError::NotFound, 0});
  for (const std::string& name : subfolders) {
    const std::string from = SubfolderPath(source, name);
    if (!guard.empty() && HostPathOf(from) == guard) continue;
    count += CopyContents(e, from, SubfolderPath(destination, name), guard, failure, place);
  }
  ShowProgress(e, 0);
  return count;
}

}  // namespace

int64_t CopyItem(Engine& e, const std::string& source, const std::string& destination,
                 CopyFailure* failure, win::CopyPlace place) {
  const uint32_t attributes = win::GetAttributes(source);
  if (attributes == win::INVALID_FILE_ATTRIBUTES) return -1;
  if (!(attributes & win::FILE_ATTRIBUTE_DIRECTORY)) {
    return win::CopyFile(source, destination).ok() ? 1 : -1;
  }
  const std::string from = WithTrailingBackslash(source);
  const std::string to = WithTrailingBackslash(destination);
  int64_t count = win::CreateFolder(to, win::NameOrigin::Carried).ok() ? 1 : 0;
  const std::string guard = HostPathOf(to);
  if (!guard.empty() && HostPathOf(from) == guard) return count;
  return count + CopyContents(e, from, to, guard, failure, place);
}

int64_t CopyFolderContents(Engine& e, const std::string& source, const std::string& destination) {
  return CopyContents(e, source, destination, HostPathOf(destination), nullptr,
                      win::CopyPlace::Anywhere);
}

}  // namespace engine
