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

// A tag of one title frame (its frame flags and the tag's given) and an artist frame, so that
// the tag is there even when the title holds no text.
std::string TitleTag(uint8_t major, std::string body, uint8_t frameFlags = 0,
                     uint8_t tagFlags = 0) {
  const auto size = [major](std::size_t n) {
    std::string b(4, '\0');
    for (int i = 3; i >= 0; --i, n >>= (major == 4 ? 7 : 8)) {
      b[i] = char(n & (major == 4 ? 0x7F : 0xFF));
    }
    return b;
  };
  std::string frames = "TIT2" + size(body.size()) + '\0' + char(frameFlags) + body;
  frames += "TPE1" + size(3) + std::string("\0\0\0Ab", 5);
  const auto syncSafe = [](std::size_t n) {
    std::string b(4, '\0');
    for (int i = 3; i >= 0; --i, n >>= 7) b[i] = char(n & 0x7F);
    return b;
  };
  return "ID3" + std::string{char(major), '\0', char(tagFlags)} + syncSafe(frames.size()) + frames;
}

// The title's text as TagLib's frame reader gives it: its flags, its values and its encodings.
TEST(Id3v2Text, FrameFlagsValuesAndEncodings) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string tag;
    const char* title;
  } cases[] = {
      {"2.4 frame unsynchronised", TitleTag(4, "\0Caf\xFF\0e"s, 0x02),
       "Caf\xC3\xBF"
       "e"},
      {"2.4 tag unsynchronised", TitleTag(4, "\0Caf\xFF\0e"s, 0, 0x80),
       "Caf\xC3\xBF"
       "e"},
      {"2.4 data length indicator", TitleTag(4, "\0\0\0\x06\0Title"s, 0x01), "Title"},
      {"2.4 encrypted", TitleTag(4, "\0Secret"s, 0x04), ""},
      {"2.3 encrypted", TitleTag(3, "\0Secret"s, 0x40), ""},
      {"values joined by a blank, empty ones skipped", TitleTag(3, "\0One\0\0Two\0"s), "One Two"},
      {"a later UTF-16 value in the first one's order",
       TitleTag(3, "\x01\xFF\xFEO\0n\0e\0\0\0T\0w\0o\0"s), "One Two"},
      {"UTF-16 without its mark", TitleTag(3, "\x01O\0n\0e\0"s), ""},
      {"UTF-16 big-endian", TitleTag(4, "\x02\0B\0i\0g"s), "Big"},
      {"trailing zeros",
       TitleTag(4,
                "\x03"
                "Ab\xC3\xA9\0\0\0"s),
       "Ab\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const win::Id3v2Fields tag = win::ParseId3v2(c.tag);
    EXPECT_TRUE(tag.present);
    EXPECT_EQ(tag.title, c.title);
    EXPECT_EQ(tag.artist, "Ab");
  }
}

}  // namespace
