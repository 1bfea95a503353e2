// The ID3v2 reader on its own: every seed of its fuzz corpus, whole and cut at every length, so
// that each input the fuzzer kept stays a test of the sanitizer build; and the reads it makes.
#include "platform/mp3tag/id3v2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text/utf8.h"

namespace {

std::filesystem::path DataFolder() {
  const char* data = std::getenv("CORVANE_TEST_DATA");
  return std::filesystem::path(data ? data : "tests/data");
}

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Id3v2Corpus, EverySeedAndEveryCutOfItParsesWithinBounds) {
  const auto folder = DataFolder() / "fuzz" / "id3v2";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = Bytes(entry.path());
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
      const win::Id3v2Fields tag = win::ParseId3v2(std::string_view(bytes).substr(0, length));
      for (const std::string* field : {&tag.title, &tag.artist, &tag.album}) {
        EXPECT_LE(text::CharCount(*field), win::kId3v1FieldChars);
        EXPECT_TRUE(text::IsValidUtf8(*field));
      }
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

// The reader asks only for the header and then for the tag itself, never for more than the tag.
TEST(Id3v2Reads, HeaderThenTheTagAndNothingBeyondIt) {
  const std::string file = Bytes(DataFolder() / "mp3" / "v24_utf8.mp3");
  std::vector<std::pair<uint64_t, std::size_t>> reads;
  win::Id3v2Source source;
  source.size = file.size();
  source.read = [&](uint64_t offset, std::size_t count, std::string& bytes) {
    reads.emplace_back(offset, count);
    bytes = file.substr(offset, count);
    return true;
  };
  const win::Id3v2Fields tag = win::ReadId3v2(source);
  EXPECT_TRUE(tag.present);
  EXPECT_EQ(tag.album, "Takk");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0], (std::pair<uint64_t, std::size_t>{0, 10}));
  const std::size_t whole = file.size() - 404;  // the audio bytes of the fixture follow the tag
  EXPECT_EQ(reads[1], (std::pair<uint64_t, std::size_t>{0, whole}));
}

}  // namespace
