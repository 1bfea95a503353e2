// Times the metadata name parts over 10,000 pictures and 10,000 MP3 files: the preview pass of
// the main window with the picture date (song names) on, beside the raw limit measured in the
// same run: list the folder, then per file open, read 4,096 bytes, find DateTimeOriginal, close
// (for pictures whose date lies at byte 20,000 of a 30,000-byte EXIF segment: open, read 4,096
// bytes, read the rest of the segment, find the date, close; for songs: open, pread the last 128
// bytes, close; for ID3v2-only songs: open, pread the header and the tag, close; beside it, for
// information, the same after the ID3v1 check). Also the EXIF reader alone, and exiftool when it is
// installed (left out with --no-exiftool, which saves its 20 to 30 s when only our own figures are
// wanted). The dated and the song passes and their raw reads are timed in turns, five of each
// (TimeInTurns). It prints figures and asserts nothing.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/peers/raw_exif_date.h"
#include "engine/engine.h"
#include "exif/cls_exif.h"
#include "platform/files/files.h"
#include "tests/engine/engine_test_form.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Seconds;

constexpr int kFiles = 10000;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files of `body` followed by `tail` filler bytes, so that a read of 4,096 bytes is a full read.
void MakeFiles(const fs::path& folder, const std::string& ext, const std::string& head,
               std::size_t filler, const std::string& tail = "") {
  fs::create_directories(folder);
  const std::string bytes = head + std::string(filler, '\x55') + tail;
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = (folder / ("f" + std::to_string(100000 + i) + ext)).string();
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    if (::write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
    ::close(fd);
  }
}

std::vector<std::string> ListSorted(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

int RawDates(const fs::path& folder) {
  int found = 0;
  char buffer[4096];
  for (const std::string& name : ListSorted(folder)) {
    const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n > 0 && !RawDateTimeOriginal(buffer, static_cast<std::size_t>(n)).empty()) ++found;
  }
  return found;
}

// The least a reader of a date far into a long EXIF segment must do: the first bytes tell the
// segment's length, a second read takes the rest of it.
int RawFarDates(const fs::path& folder) {
  int found = 0;
  std::string buffer(65536 + 4, '\0');
  for (const std::string& name : ListSorted(folder)) {
    const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ssize_t n = ::pread(fd, buffer.data(), 4096, 0);
    const auto* b = reinterpret_cast<const unsigned char*>(buffer.data());
    if (n == 4096 && b[2] == 0xFF && b[3] == 0xE1) {
      const std::size_t end = 4 + (std::size_t{b[4]} << 8 | b[5]);
      const ssize_t more = end > 4096 ? ::pread(fd, buffer.data() + 4096, end - 4096, 4096) : 0;
      if (more > 0) n += more;
    }
    ::close(fd);
    if (n > 0 && !RawDateTimeOriginal(buffer.data(), static_cast<std::size_t>(n)).empty()) ++found;
  }
  return found;
}

int RawTags(const fs::path& folder) {
  int found = 0;
  char tag[128];
  for (const std::string& name : ListSorted(folder)) {
    const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size >= 128 &&
        ::pread(fd, tag, sizeof tag, st.st_size - 128) == 128 && std::memcmp(tag, "TAG", 3) == 0) {
      ++found;
    }
    ::close(fd);
  }
  return found;
}

// Our pass and its raw reference timed in turns, five times each, the side that goes first
// changing every round; the medians. The first pass over a folder after other work runs some
// milliseconds slower, whichever side it is, so neither side may always be the first.
struct InTurns {
  double ours = 0;
  double raw = 0;
};

InTurns TimeInTurns(const std::function<double()>& ours, const std::function<void()>& raw) {
  std::vector<double> oursTimes, rawTimes;
  for (int round = 0; round < 5; ++round) {
    if (round % 2 == 1) rawTimes.push_back(Seconds(raw));
    oursTimes.push_back(ours());
    if (round % 2 == 0) rawTimes.push_back(Seconds(raw));
  }
  return {bench::Median(oursTimes), bench::Median(rawTimes)};
}

// A target of 0: a figure for information, with no target of its own.
void Line(const char* step, double ours, double raw, double target = 1.5) {
  std::printf("  %-44s %8.3f s   raw %8.3f s   x%.2f ", step, ours, raw, raw > 0 ? ours / raw : 0);
  if (target > 0) {
    std::printf("(target x%.2f)\n", target);
  } else {
    std::printf("(for information: every entry listed)\n");
  }
}

// The least an ID3v2 reader must do: the 10-byte header, then the whole tag it announces. With
// `id3v1First`, what the fallback must do before it: the file's size and its last 128 bytes,
// where an ID3v1 tag would win.
int RawId3v2Tags(const fs::path& folder, bool id3v1First = false) {
  int found = 0;
  std::string tag;
  char tail[128];
  for (const std::string& name : ListSorted(folder)) {
    const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (id3v1First && (::fstat(fd, &st) != 0 || st.st_size < 128 ||
                       ::pread(fd, tail, sizeof tail, st.st_size - 128) != 128 ||
                       std::memcmp(tail, "TAG", 3) == 0)) {
      ::close(fd);
      continue;
    }
    unsigned char header[10];
    if (::pread(fd, header, sizeof header, 0) == 10 && std::memcmp(header, "ID3", 3) == 0) {
      const std::size_t size =
          (header[6] << 21 | header[7] << 14 | header[8] << 7 | header[9]) + std::size_t{10};
      tag.resize(size);
      if (::pread(fd, tag.data(), size, 0) == static_cast<ssize_t>(size) &&
          tag.find("TIT2") != std::string::npos) {
        ++found;
      }
    }
    ::close(fd);
  }
  return found;
}

// Lists the folder and builds every new name; the confirmation is then cancelled, outside the
// time, so that the next pass starts afresh.
double PreviewPass(engine_test::RecordingUiScope& scope, engine_test::TestMainForm& form,
                   const std::string& folder, std::string& firstName) {
  form.txtPath.SetText("");
  const double t = Seconds([&] {
    form.Open(folder);
    form.txtCounter.SetText("1");
    form.cmdRenameFilesButton2.UserClick();
  });
  firstName = form.lstNewFileNames.ListCount() > 0 ? form.lstNewFileNames.List(0) : "";
  form.cmdCancelButton.UserMouseMove(0, 0, 1, 1);
  form.cmdCancelButton2.UserClick();
  scope.ui.Advance(300);
  return t;
}

void ExiftoolReference(const fs::path& folder) {
  if (std::system("command -v exiftool >/dev/null 2>&1") != 0) {
    std::printf("  exiftool -fast2 -DateTimeOriginal: not installed\n");
    return;
  }
  const std::string command =
      "exiftool -q -fast2 -DateTimeOriginal -r '" + folder.string() + "' >/dev/null 2>&1";
  // Only the time is a figure; a run that fails shows as too fast.
  const double t = Seconds([&] {
    const int status = std::system(command.c_str());
    (void)status;
  });
  std::printf("  exiftool -fast2 -DateTimeOriginal               %8.3f s\n", t);
}

}  // namespace

int main(int argc, char** argv) {
  const bool exiftool = !(argc > 1 && std::strcmp(argv[1], "--no-exiftool") == 0);
  const char* data = std::getenv("CORVANE_TEST_DATA");
  const fs::path fixtures = fs::path(data ? data : "tests/data");
  const std::string picture = ReadAll(fixtures / "exif" / "intel.jpg");
  const std::string farPicture = ReadAll(fixtures / "exif" / "date_at_20000_of_30000.jpg");
  const std::string song = ReadAll(fixtures / "mp3" / "id3v11_track7.mp3");
  if (picture.empty() || farPicture.empty() || song.empty()) {
    std::printf("fixtures not found under %s (set CORVANE_TEST_DATA)\n", fixtures.c_str());
    return 1;
  }
  const fs::path root =
      fs::temp_directory_path() / ("corvane-bench-metadata-" + std::to_string(::getpid()));
  fs::create_directories(root / "win");
  MakeFiles(root / "pictures", ".jpg", picture, 60000);
  MakeFiles(root / "far-dates", ".jpg", farPicture, 30000);
  MakeFiles(root / "songs", ".mp3", song.substr(0, song.size() - 128), 60000,
            song.substr(song.size() - 128));
  // c: is the host's root, as in the program, so the reader looks for exif.ini beside this
  // program as it would beside the real one.
  win::SetDriveTable("c:=/;c:\\windows=" + (root / "win").string());
  const std::string winRoot = win::ToWinPath(root.string());

  engine_test::RecordingUiScope scope;
  engine_test::TestMainForm form;
  form.txtMasterName.SetText("Holiday");
  form.settings.ExifSeparChar = "_";
  std::printf("%d pictures (%zu bytes each), %d MP3 files, exif.ini at %s: %s\n", kFiles,
              picture.size() + 60000, kFiles, clsEXIF().IniFilePath().c_str(),
              win::FileExists(clsEXIF().IniFilePath()) ? "present" : "absent");

  (void)RawDates(root / "pictures");  // warm the page cache for both sides
  std::string first;
  const double plain = PreviewPass(scope, form, winRoot + "\\pictures", first);
  form.settings.ReadExifData = "Yes";
  int found = 0;
  const InTurns dated =
      TimeInTurns([&] { return PreviewPass(scope, form, winRoot + "\\pictures", first); },
                  [&] { found = RawDates(root / "pictures"); });
  const double rawDates = dated.raw;
  Line("preview pass with the picture date", dated.ours, dated.raw);
  std::printf(
      "    (preview without the date %.3f s; raw found %d dates; first new name with the date "
      "%s)\n",
      plain, found, first.c_str());

  (void)RawFarDates(root / "far-dates");
  int farFound = 0;
  const InTurns far =
      TimeInTurns([&] { return PreviewPass(scope, form, winRoot + "\\far-dates", first); },
                  [&] { farFound = RawFarDates(root / "far-dates"); });
  Line("preview pass, date at 20,000 of 30,000 bytes", far.ours, far.raw);
  std::printf("    (%zu bytes each; raw found %d dates; first new name with the date %s)\n",
              farPicture.size() + 30000, farFound, first.c_str());

  clsEXIF reader;
  const std::vector<std::string> names = ListSorted(root / "pictures");
  int listed = 0;
  const double readerOnly = Seconds([&] {
    for (const std::string& name : names) {
      reader.SetImageFile(winRoot + "\\pictures\\" + name);
      listed += reader.ListInfo().find("DateTimeOriginal") != std::string::npos;
    }
  });
  Line("clsEXIF: ImageFile + ListInfo per file (no list)", readerOnly, rawDates, 0);
  std::printf("    (%d listings with the date)\n", listed);
  if (exiftool) ExiftoolReference(root / "pictures");

  form.settings.ReadExifData = "No";
  form.txtMasterName.SetText("Track");
  (void)RawTags(root / "songs");
  const double plainSongs = PreviewPass(scope, form, winRoot + "\\songs", first);
  form.settings.MP3IDV1Tag = "Yes";
  form.settings.MP3Artist = form.settings.MP3Album = form.settings.MP3Track =
      form.settings.MP3Title = "Yes";
  form.settings.ID3V1SeparChar = " - ";
  int tags = 0;
  const InTurns songs =
      TimeInTurns([&] { return PreviewPass(scope, form, winRoot + "\\songs", first); },
                  [&] { tags = RawTags(root / "songs"); });
  Line("preview pass with song names", songs.ours, songs.raw);
  std::printf("    (preview without song names %.3f s; raw found %d tags; first name %s)\n",
              plainSongs, tags, first.c_str());

  const std::string v2song = ReadAll(fixtures / "mp3" / "v23_utf16.mp3");
  MakeFiles(root / "songs-v2", ".mp3", v2song, 60000);
  (void)RawId3v2Tags(root / "songs-v2");
  form.settings.MP3IDV2Fallback = "Yes";
  const InTurns v2songs =
      TimeInTurns([&] { return PreviewPass(scope, form, winRoot + "\\songs-v2", first); },
                  [&] { tags = RawId3v2Tags(root / "songs-v2"); });
  Line("preview pass with ID3v2-only song names", v2songs.ours, v2songs.raw, 2.0);
  const double rawV1First = Seconds([&] { (void)RawId3v2Tags(root / "songs-v2", true); });
  std::printf(
      "    (raw found %d ID3v2 tags; first name %s; raw with the ID3v1 check first %.3f s)\n", tags,
      first.c_str(), rawV1First);

  win::SetDriveTable("");
  fs::remove_all(root);
  return 0;
}
