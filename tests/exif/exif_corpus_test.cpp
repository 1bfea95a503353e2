// Replays every file of the EXIF fuzz corpus through the parser core, as it is, cut or padded with
// blanks to 4096 bytes, and through the reader's view of a file, so that each input the fuzzer
// kept stays a test of the sanitizer build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exif/exif_parser.h"
#include "exif/picture_view.h"
#include "tests/test_data.h"

namespace {

TEST(ExifCorpus, EveryFileParsesWithinBounds) {
  const auto folder = corvane_test::DataFolder() / "fuzz" / "exif";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::string bytes = corvane_test::ReadAll(entry.path());
    const ExifParseResult raw = ParseExifBytes(bytes, {});
    EXPECT_LE(raw.entries.size(), kExifMaxEntries);
    bytes.resize(4096, ' ');
    const ExifParseResult padded = ParseExifBytes(bytes, {});
    EXPECT_LE(padded.entries.size(), kExifMaxEntries);
    EXPECT_EQ(padded.status, bytes.find(std::string("Exif\0", 5)) == std::string::npos
                                 ? kExifNoMarker
                                 : kExifParsed);
    // As the reader sees the file: its first 4096 bytes, then, when the walk needs it, the rest
    // of its EXIF segment or the EXIF segment further on.
    const std::string file = corvane_test::ReadAll(entry.path());
    ExifPictureView view;
    std::size_t walked = 0;
    view.Run(MemoryByteSource(file), [&](std::string_view seen) {
      walked = std::max(walked, seen.size());
      const ExifParseResult parsed = ParseExifBytes(seen, {});
      EXPECT_LE(parsed.entries.size(), kExifMaxEntries);
      return LackOf(parsed.status, parsed.ranPastEnd);
    });
    // The widest view: the first bytes and the rest of a segment that starts in them.
    EXPECT_LE(walked, kExifFirstRead + 65537);
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
