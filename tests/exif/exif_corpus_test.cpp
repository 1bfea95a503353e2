// Replays every file of the EXIF fuzz corpus through the parser core, as it is and as the reader
// sees a file (cut or padded with blanks to 4096 bytes), so that each input the fuzzer kept stays
// a test of the sanitizer build.
#include <gtest/gtest.h>

#include <filesystem>

#include "exif/exif_parser.h"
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
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
