// The file layer beside the raw system calls doing the same work, for 1,000 and 30,000 files in
// one folder on the same file system: the ordinary-file listing sorted as the list box sorts
// (without regard to case), renaming every file, and copying the folder. Each figure is the best
// of a few rounds; the ratio is layer / raw.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "platform/files/files.h"

namespace {

using bench::Clock;
using bench::TimeMs;
constexpr int kRounds = 3;

void RemoveTree(const std::string& path) {
  nftw(
      path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 32,
      FTW_DEPTH | FTW_PHYS);
}

std::string Name(const char* prefix, int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s_%05d.jpg", prefix, i);
  return buf;
}

bool ByListOrder(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

void Report(const char* what, int n, double layer, double raw) {
  std::printf("%-34s %6d files: layer %9.2f ms  raw %9.2f ms  ratio %.2f\n", what, n, layer, raw,
              raw > 0 ? layer / raw : 0.0);
}

struct Folder {
  std::string host;
  std::string win;
};

void Fill(const Folder& folder, int n, size_t size) {
  mkdir(folder.host.c_str(), 0755);
  const std::string content(size, 'x');
  for (int i = 0; i < n; ++i) {
    const int fd = open((folder.host + "/" + Name("IMG", (i * 7919) % n)).c_str(),
                        O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) continue;
    if (size > 0 && write(fd, content.data(), size) < 0) std::perror("write");
    close(fd);
  }
}

void Listing(const Folder& folder, int n) {
  double layer = 1e300, raw = 1e300;
  size_t layerCount = 0, rawCount = 0;
  for (int round = 0; round < kRounds; ++round) {
    layer = std::min(layer, TimeMs([&] {
                       std::vector<std::string> names;
                       win::FileSearch search(folder.win + "\\", 0);
                       for (std::string name = search.Next(); !name.empty(); name = search.Next()) {
                         names.push_back(std::move(name));
                       }
                       std::sort(names.begin(), names.end(), ByListOrder);
                       layerCount = names.size();
                     }));
    raw = std::min(raw, TimeMs([&] {
                     std::vector<std::string> names;
                     DIR* dir = opendir(folder.host.c_str());
                     while (const dirent* e = readdir(dir)) {
                       if (e->d_name[0] != '.') names.emplace_back(e->d_name);
                     }
                     closedir(dir);
                     std::sort(names.begin(), names.end(), ByListOrder);
                     rawCount = names.size();
                   }));
  }
  if (layerCount != rawCount)
    std::printf("  (listings differ: %zu vs %zu)\n", layerCount, rawCount);
  Report("ordinary-file listing + sort", n, layer, raw);
}

void Renaming(const Folder& folder, int n) {
  double layer = 1e300, raw = 1e300;
  int failures = 0;
  const int dir = open(folder.host.c_str(), O_RDONLY | O_DIRECTORY);
  for (int round = 0; round < kRounds; ++round) {
    layer = std::min(layer, TimeMs([&] {
                       for (int i = 0; i < n; ++i) {
                         if (!win::RenameEntry(folder.win + "\\" + Name("IMG", i),
                                               folder.win + "\\" + Name("NEW", i))) {
                           ++failures;
                         }
                       }
                     }));
    raw = std::min(raw, TimeMs([&] {
                     for (int i = 0; i < n; ++i) {
                       if (renameat2(dir, Name("NEW", i).c_str(), dir, Name("IMG", i).c_str(),
                                     RENAME_NOREPLACE)) {
                         ++failures;
                       }
                     }
                   }));
  }
  close(dir);
  if (failures) std::printf("  (%d renames failed)\n", failures);
  Report("rename every file", n, layer, raw);
}

void Copying(const Folder& source, const std::string& root, int n, size_t fileSize,
             win::CopyPlace place) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(Name("IMG", i));
  double layer = 1e300, raw = 1e300;
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Folder dest{root + "/copy", "c:\\copy"};
    layer = std::min(layer, TimeMs([&] {
                       if (!win::CreateFolder(dest.win)) ++failures;
                       // The backup copies a folder's files in one call, as it does here.
                       if (place == win::CopyPlace::Checked) {
                         const auto met = [&](const std::string&, bool, const win::FileStatus& s) {
                           if (!s.ok()) ++failures;
                         };
                         if (!win::CopyFolderFiles(source.win, dest.win, place, met)) ++failures;
                         return;
                       }
                       for (const std::string& name : names) {
                         if (!win::CopyFile(source.win + "\\" + name, dest.win + "\\" + name,
                                            win::NameOrigin::Carried, place))
                           ++failures;
                       }
                     }));
    RemoveTree(dest.host);
    raw = std::min(raw, TimeMs([&] {
                     mkdir(dest.host.c_str(), 0777);
                     const int from = open(source.host.c_str(), O_RDONLY | O_DIRECTORY);
                     const int to = open(dest.host.c_str(), O_RDONLY | O_DIRECTORY);
                     for (const std::string& name : names) {
                       const int in = openat(from, name.c_str(), O_RDONLY);
                       const int out = openat(to, name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
                       struct stat st {};
                       fstat(in, &st);
                       for (off_t left = st.st_size; left > 0;) {
                         const ssize_t done = copy_file_range(in, nullptr, out, nullptr, left, 0);
                         if (done <= 0) break;
                         left -= done;
                       }
                       close(in);
                       close(out);
                     }
                     close(from);
                     close(to);
                   }));
    RemoveTree(dest.host);
  }
  if (failures) std::printf("  (%d copies failed)\n", failures);
  char what[64];
  std::snprintf(what, sizeof what, "%s (%zu KiB files)",
                place == win::CopyPlace::Checked ? "backup copy, fresh folder" : "copy the folder",
                fileSize / 1024);
  Report(what, n, layer, raw);
}

}  // namespace

int main() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string root = pattern;
  win::SetDriveTable("c:=" + root + ";c:\\windows=" + root + "/windows");
  std::printf("file layer vs raw system calls in %s (best of %d rounds)\n", root.c_str(), kRounds);
  // Small files show the layer's cost per file; photo-sized ones what a backup meets.
  const struct {
    int files;
    size_t copySize;
  } runs[] = {{1000, 16 * 1024}, {30000, 16 * 1024}, {1000, 1024 * 1024}};
  for (const auto& run : runs) {
    const int n = run.files;
    if (run.copySize == 16 * 1024) {
      const Folder list{root + "/list", "c:\\list"};
      Fill(list, n, 0);
      Listing(list, n);
      Renaming(list, n);
      RemoveTree(list.host);
    }
    const Folder tree{root + "/tree", "c:\\tree"};
    Fill(tree, n, run.copySize);
    Copying(tree, root, n, run.copySize, win::CopyPlace::Anywhere);
    // The backup fills a staging folder of its own and checks it before it is used.
    Copying(tree, root, n, run.copySize, win::CopyPlace::Checked);
    RemoveTree(tree.host);
  }
  RemoveTree(root);
  return 0;
}
