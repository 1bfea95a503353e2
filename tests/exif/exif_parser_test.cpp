// The parser core on hostile bytes: every offset, count and size that points outside the buffer
// or overflows ends the walk of its directory as a failure, never a read past the buffer.
#include "exif/exif_parser.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/exif/tiff_builder.h"

namespace {

using exif_test::TiffBuilder;

struct Expected {
  int32_t tag;
  std::string name;
  std::string text;
};

struct ParserCase {
  const char* name;
  std::string bytes;
  std::vector<Expected> entries;
};

// A directory of one entry with the given fields, then an empty next-directory link.
std::string OneEntry(uint32_t tag, uint32_t type, uint32_t count, uint32_t value,
                     const std::string& after = "") {
  TiffBuilder b(true);
  b.Header().Count(1).Entry(tag, type, count, value).Put(0, 4).Raw(after);
  return b.Bytes();
}

// A one-entry directory whose value lies in the 8 bytes after it (offset 26 from the header).
std::string OneRational(uint32_t tag, uint32_t type, uint32_t numerator, uint32_t denominator) {
  TiffBuilder b(true);
  b.Header().Count(1).Entry(tag, type, 1, 26).Put(0, 4).Put(numerator, 4).Put(denominator, 4);
  return b.Bytes();
}

std::vector<ParserCase> Cases() {
  std::vector<ParserCase> cases;
  cases.push_back({"ifd0_offset_outside", TiffBuilder(true).Header(5000).Bytes(), {}});
  cases.push_back({"header_cut_after_byte_order", std::string("Exif\0\0II", 8), {}});
  {
    TiffBuilder b(true);
    b.Header().Count(3).EntryBytes(274, 3, 1, std::string("\1\0", 2));
    cases.push_back({"count_larger_than_buffer",
                     b.Bytes(),
                     {{274, "Orientation", "1"}, {0, "", ""}, {0, "", ""}}});
  }
  {
    TiffBuilder b(true);
    b.Header().Count(2).Entry(271, 13, 1, 0).EntryBytes(274, 3, 1, std::string("\1\0", 2));
    cases.push_back({"data_type_above_12", b.Bytes(), {{271, "Make", ""}, {0, "", ""}}});
  }
  cases.push_back(
      {"exif_offset_back_to_ifd0", OneEntry(34665, 4, 1, 8), {{34665, "ExifOffset", "8"}}});
  cases.push_back({"exif_offset_outside",
                   OneEntry(34665, 4, 1, 0xFFFFFFF0u),
                   {{34665, "ExifOffset", "4294967280"}}});
  cases.push_back(
      {"entry_count_above_limit", TiffBuilder(true).Header().Count(0xFFFF).Bytes(), {}});
  cases.push_back(
      {"component_count_beyond_31_bits", OneEntry(270, 2, 0x80000000u, 0), {{270, "", ""}}});
  cases.push_back(
      {"value_size_overflow", OneEntry(282, 5, 0x10000000u, 0), {{282, "XResolution", ""}}});
  {
    TiffBuilder b(true);
    b.Header().Count(2).Entry(33437, 5, 1, 60000).EntryBytes(274, 3, 1, std::string("\1\0", 2));
    cases.push_back({"rational_outside", b.Bytes(), {{33437, "FNumber", ""}, {0, "", ""}}});
  }
  {
    TiffBuilder b(true);
    b.Header().Count(2).Entry(270, 2, 20, 60000).EntryBytes(274, 3, 1, std::string("\1\0", 2));
    cases.push_back({"ascii_outside_is_empty",
                     b.Bytes(),
                     {{270, "ImageDescription", ""}, {274, "Orientation", "1"}}});
  }
  cases.push_back({"ascii_cut_at_buffer_end",
                   OneEntry(270, 2, 10, 26, "Quay"),
                   {{270, "ImageDescription", "Quay"}}});
  cases.push_back(
      {"zero_exposure_time", OneRational(33434, 5, 0, 1), {{33434, "ExposureTime", ""}}});
  cases.push_back({"shutter_speed_overflow",
                   OneRational(37377, 10, 2000, 1),
                   {{37377, "ShutterSpeedValue", ""}}});
  cases.push_back(
      {"zero_denominator_keeps_field", OneRational(33437, 5, 5, 0), {{33437, "FNumber", "26.0"}}});
  cases.push_back({"signed_rational_text",
                   OneRational(37379, 10, 0xFFFFFFFFu, 3),
                   {{37379, "BrightnessValue", "-1/3"}}});
  {
    TiffBuilder b(true);
    b.Header().Count(1).EntryBytes(37121, 7, 4, std::string("\1\2\7\0", 4)).Put(0, 4);
    cases.push_back(
        {"components_byte_above_6", b.Bytes(), {{37121, "ComponentsConfiguration", ""}}});
  }
  cases.push_back({"double_read_whole",
                   OneEntry(41483, 12, 1, 26, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)),
                   {{41483, "Tag #41483", "18446744073709551615"}}});
  cases.push_back({"type_zero", OneEntry(1, 0, 1, 7), {{1, "Tag #1", "0"}}});
  {
    // The later ExifOffset of IFD0 wins; the first points nowhere useful.
    TiffBuilder b(true);
    b.Header().Count(2).Entry(34665, 4, 1, 9000).Entry(34665, 4, 1, 38).Put(0, 4);
    b.Count(1).EntryBytes(41729, 7, 1, "\1").Put(0, 4);
    cases.push_back(
        {"later_exif_offset_wins",
         b.Bytes(),
         {{34665, "ExifOffset", "9000"}, {34665, "ExifOffset", "38"}, {41729, "SceneType", "1"}}});
  }
  {
    TiffBuilder b(true);
    b.Header().Count(1).Entry(34665, 4, 1, 26).Put(0, 4).Put(40, 1);
    cases.push_back({"sub_directory_cut", b.Bytes(), {{34665, "ExifOffset", "26"}}});
  }
  {
    // A failing IFD0 gives no ExifOffset, so the sub-directory is not read.
    TiffBuilder b(true);
    b.Header().Count(2).Entry(34665, 4, 1, 38).Entry(274, 14, 1, 0).Put(0, 4);
    b.Count(1).EntryBytes(41729, 7, 1, "\1").Put(0, 4);
    cases.push_back({"failed_ifd0_skips_sub_directory",
                     b.Bytes(),
                     {{34665, "ExifOffset", "38"}, {274, "Orientation", ""}}});
  }
  return cases;
}

class ParserCaseTest : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ParserCaseTest, WalkEndsWithinTheBuffer) {
  const ParserCase& c = GetParam();
  const ExifParseResult result = ParseExifBytes(c.bytes, {});
  EXPECT_EQ(result.status, kExifParsed);
  ASSERT_EQ(result.entries.size(), c.entries.size());
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(result.entries[i].TagNumber, c.entries[i].tag);
    EXPECT_EQ(result.entries[i].TagName, c.entries[i].name);
    EXPECT_EQ(result.entries[i].StringData, c.entries[i].text);
  }
}

INSTANTIATE_TEST_SUITE_P(Hostile, ParserCaseTest, ::testing::ValuesIn(Cases()),
                         corvane_test::CaseName());

TEST(ExifParser, NoMarkerMeansNotExif) {
  for (const std::string& bytes : {std::string(), std::string("Exif"),
                                   std::string("\x89PNG\r\n", 6), std::string("exif\0\0II", 8)}) {
    EXPECT_EQ(ParseExifBytes(bytes, {}).status, kExifNoMarker) << bytes;
  }
}

TEST(ExifParser, ByteOrderFollowsTheMark) {
  EXPECT_TRUE(ParseExifBytes(TiffBuilder(true).Header().Count(0).Bytes(), {}).intel);
  EXPECT_FALSE(ParseExifBytes(TiffBuilder(false).Header().Count(0).Bytes(), {}).intel);
  EXPECT_FALSE(ParseExifBytes(std::string("Exif\0\0XX", 8), {}).intel);
}

TEST(ExifParser, BigEndianShortKeepsTheWholeField) {
  TiffBuilder b(false);
  b.Header().Count(1).EntryBytes(274, 3, 1, std::string("\0\1\0\0", 4)).Put(0, 4);
  const ExifParseResult result = ParseExifBytes(b.Bytes(), {});
  ASSERT_EQ(result.entries.size(), 1u);
  EXPECT_EQ(result.entries[0].StringData, "1");
  EXPECT_EQ(result.entries[0].Value, 65536);
}

TEST(ExifParser, InterpretedRationalReplacesTheValue) {
  const ExifParseResult result = ParseExifBytes(OneRational(33437, 5, 28, 10), {});
  ASSERT_EQ(result.entries.size(), 1u);
  EXPECT_DOUBLE_EQ(result.entries[0].Value, 2.8);
  EXPECT_EQ(result.entries[0].StringData, "2.8");
}

TEST(ExifParser, OverridesTranslateThenFormat) {
  TiffBuilder b(true);
  b.Header()
      .Count(2)
      .EntryBytes(274, 3, 1, std::string("\1\0", 2))
      .EntryBytes(296, 3, 1, std::string("\2\0", 2));
  b.Put(0, 4);
  const ExifOverrideLookup lookup = [](const std::string& section, const std::string& key) {
    if (section == "Orientation" && key == "1") return std::string("Top-left");
    if (section == "Orientation" && key == "Format") return std::string("[@X|@X]");
    if (section == "ResolutionUnit" && key == "Format") return std::string("unit @X");
    return std::string();
  };
  const ExifParseResult result = ParseExifBytes(b.Bytes(), lookup);
  ASSERT_EQ(result.entries.size(), 2u);
  EXPECT_EQ(result.entries[0].StringData, "[Top-left|Top-left]");
  EXPECT_EQ(result.entries[1].StringData, "unit 2");
}

TEST(ExifParser, TextThatIsNotUtf8IsReadAsWindows1252) {
  const ExifParseResult result = ParseExifBytes(OneEntry(271, 2, 8, 26, "Caf\xE9 \x80\0\0"), {});
  ASSERT_EQ(result.entries.size(), 1u);
  EXPECT_EQ(result.entries[0].StringData, "Caf\xC3\xA9 \xE2\x82\xAC");
}

}  // namespace
