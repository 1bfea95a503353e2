// The raw reference of the peer benchmark: the least a renamer can do, as one process.
//   raw_rename counter FOLDER PREFIX   every file becomes PREFIX, a counter from 0 padded to the
//                                      width of the highest one, and its own extension
//   raw_rename exif FOLDER             the picture's DateTimeOriginal (first 4,096 bytes) before
//                                      the name: "2006_11_22_name.jpg"
//   raw_rename id3 FOLDER              an MP3's ID3v1 artist and title (last 128 bytes):
//                                      "Artist - Title.mp3"
// Each lists the folder with readdir, sorts the names, and renames with renameat2 and
// RENAME_NOREPLACE, so that nothing is ever replaced. It prints how many files kept their names.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "raw_exif_date.h"

namespace {

int RenameNoReplace(int dir, const std::string& from, const std::string& to) {
  return static_cast<int>(
      syscall(SYS_renameat2, dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE));
}

std::vector<std::string> SortedFiles(DIR* dir) {
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.' || entry->d_type == DT_DIR) continue;
    names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// A name part taken from a file's bytes: no separator or control character may leave it.
std::string Cleaned(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\0') break;
    out += (c == '/' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string CounterName(const std::string& name, std::size_t index, std::size_t width,
                        const std::string& prefix) {
  std::string digits = std::to_string(index);
  digits.insert(0, width - std::min(width, digits.size()), '0');
  return prefix + digits + Extension(name);
}

// DateTimeOriginal (tag 0x9003, either byte order) after the Exif marker, as "YYYY_MM_DD".
std::string ExifName(int dir, const std::string& name) {
  const int fd = openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  close(fd);
  if (n <= 0) return {};
  std::string date = RawDateTimeOriginal(buffer, static_cast<std::size_t>(n)).substr(0, 10);
  if (date.empty()) return {};
  std::replace(date.begin(), date.end(), ':', '_');
  return Cleaned(date) + "_" + name;
}

std::string Id3Name(int dir, const std::string& name) {
  const int fd = openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char tag[128];
  struct stat st {};
  const bool ok = fstat(fd, &st) == 0 && st.st_size >= 128 &&
                  pread(fd, tag, sizeof tag, st.st_size - 128) == 128 &&
                  std::memcmp(tag, "TAG", 3) == 0;
  close(fd);
  if (!ok) return {};
  const std::string title = Cleaned(std::string_view(tag + 3, 30));
  const std::string artist = Cleaned(std::string_view(tag + 33, 30));
  if (title.empty() && artist.empty()) return {};
  return artist + " - " + title + Extension(name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: raw_rename counter|exif|id3 FOLDER [PREFIX]\n");
    return 2;
  }
  const std::string mode = argv[1];
  DIR* folder = opendir(argv[2]);
  if (folder == nullptr) {
    perror(argv[2]);
    return 1;
  }
  const int dir = dirfd(folder);
  const std::vector<std::string> names = SortedFiles(folder);
  const std::size_t width = std::to_string(names.empty() ? 0 : names.size() - 1).size();
  const std::string prefix = argc > 3 ? argv[3] : "";
  std::size_t kept = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const std::string to = mode == "counter" ? CounterName(name, i, width, prefix)
                           : mode == "exif"  ? ExifName(dir, name)
                                             : Id3Name(dir, name);
    if (to.empty() || to == name || RenameNoReplace(dir, name, to) != 0) ++kept;
  }
  closedir(folder);
  if (kept > 0) printf("%zu files kept their names\n", kept);
  return 0;
}
