#include "platform/mp3tag/id3v1.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using win::Id3v1Tag;
using win::ParseId3v1;

std::string Field(const std::string& text, std::size_t size) {
  std::string f = text.substr(0, size);
  f.resize(size, '\0');
  return f;
}

// A tag of the published layout; `comment` is the whole 30-byte field as given.
std::string Tag(const std::string& title, const std::string& artist, const std::string& album,
                const std::string& comment30) {
  return "TAG" + Field(title, 30) + Field(artist, 30) + Field(album, 30) + Field("2006", 4) +
         Field(comment30, 30) + "\x0c";
}

struct TagCase {
  const char* name;
  std::string fileEnd;
  bool present;
  std::string title, artist, album, comment;
  int track;
};

class Id3v1CaseTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(Id3v1CaseTest, FieldsAsTheTagHoldsThem) {
  const TagCase& c = GetParam();
  const Id3v1Tag tag = ParseId3v1(c.fileEnd);
  EXPECT_EQ(tag.present, c.present);
  EXPECT_EQ(tag.title, c.title);
  EXPECT_EQ(tag.artist, c.artist);
  EXPECT_EQ(tag.album, c.album);
  EXPECT_EQ(tag.comment, c.comment);
  EXPECT_EQ(tag.track, c.track);
}

const std::string kAudio(300, '\x55');

INSTANTIATE_TEST_SUITE_P(
    Layout, Id3v1CaseTest,
    ::testing::Values(
        TagCase{"version_1_0", kAudio + Tag("Song", "Band", "Live", std::string(30, 'c')), true,
                "Song", "Band", "Live", std::string(30, 'c'), 0},
        TagCase{"version_1_1_track",
                kAudio + Tag("Song", "Band", "Live", Field("quay", 29) + "\x07"), true, "Song",
                "Band", "Live", "quay", 7},
        TagCase{"track_255", Tag("S", "B", "L", Field("", 29) + "\xFF"), true, "S", "B", "L", "",
                255},
        TagCase{"byte_28_not_nul_means_no_track",
                Tag("S", "B", "L", std::string(28, 'x') + "y\x07"), true, "S", "B", "L",
                std::string(28, 'x') + "y\x07", 0},
        TagCase{"latin1_decoded", Tag("Ace of Spades", "Mot\xF6rhead", "Caf\xE9 \x80", ""), true,
                "Ace of Spades", "Mot\xC3\xB6rhead", "Caf\xC3\xA9 \xE2\x82\xAC", "", 0},
        TagCase{"utf8_kept", Tag("x", "Mot\xC3\xB6rhead", "", ""), true, "x", "Mot\xC3\xB6rhead",
                "", "", 0},
        TagCase{"trailing_blanks_and_text_after_nul",
                Tag("Song   ", std::string("Band\0junk", 9), "  Live  ", ""), true, "Song", "Band",
                "  Live", "", 0},
        TagCase{"no_tag", kAudio, false, "", "", "", "", 0},
        TagCase{"tag_not_at_the_end", Tag("S", "B", "L", "") + "x", false, "", "", "", "", 0},
        TagCase{"shorter_than_a_tag", "TAG" + std::string(100, 'a'), false, "", "", "", "", 0},
        TagCase{"empty", "", false, "", "", "", "", 0}),
    corvane_test::CaseName());

std::filesystem::path DataFolder() {
  const char* data = std::getenv("CORVANE_TEST_DATA");
  return std::filesystem::path(data ? data : "tests/data");
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Id3v1Fixtures, FixtureFilesReadAsWritten) {
  const auto folder = DataFolder() / "mp3";
  const Id3v1Tag track7 = ParseId3v1(ReadAll(folder / "id3v11_track7.mp3"));
  EXPECT_EQ(track7.artist, "Band");
  EXPECT_EQ(track7.track, 7);
  const Id3v1Tag latin1 = ParseId3v1(ReadAll(folder / "latin1.mp3"));
  EXPECT_EQ(latin1.artist, "Mot\xC3\xB6rhead");
  EXPECT_FALSE(ParseId3v1(ReadAll(folder / "no_tag.mp3")).present);
  EXPECT_FALSE(ParseId3v1(ReadAll(folder / "short.mp3")).present);
}

// Every corpus file once handed to the fuzzer stays a test of the sanitizer build.
TEST(Id3v1Corpus, EveryFileParsesWithinBounds) {
  const auto folder = DataFolder() / "fuzz" / "id3v1";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = ReadAll(entry.path());
    const Id3v1Tag tag = ParseId3v1(bytes);
    EXPECT_LE(tag.title.size(), 60u);
    EXPECT_EQ(tag.present, bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0);
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
