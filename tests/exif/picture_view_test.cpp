// The bytes the reader walks: the first 4096 while the walk stays inside them, the rest of the
// EXIF segment when it does not, and the EXIF segment behind other segments when the first bytes
// hold no marker; what is read to get there, and where the search gives up.
#include "exif/picture_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exif/date_time_original.h"
#include "exif/exif_parser.h"
#include "exif/jpeg_segments.h"
#include "tests/exif/tiff_builder.h"
#include "tests/test_data.h"

namespace {

using Read = std::pair<uint64_t, std::size_t>;  // offset and count asked for

class RecordingSource : public MemoryByteSource {
 public:
  explicit RecordingSource(const std::string& bytes) : MemoryByteSource(bytes) {}
  bool ReadAt(uint64_t offset, std::size_t count, std::string& bytes) const override {
    reads.emplace_back(offset, count);
    return MemoryByteSource::ReadAt(offset, count, bytes);
  }
  mutable std::vector<Read> reads;
};

struct Walked {
  bool read = false;
  ExifDate date;
  std::vector<Read> reads;
};

Walked WalkForDate(const std::string& file) {
  const RecordingSource source(file);
  ExifPictureView view;
  Walked walked;
  walked.read = view.Run(source, [&walked](std::string_view bytes) {
    walked.date = FindDateTimeOriginal(bytes, {});
    return LackOf(walked.date.status, walked.date.ranPastEnd);
  });
  walked.reads = source.reads;
  return walked;
}

std::string Fixture(const std::string& name) {
  return corvane_test::ReadAll(corvane_test::DataFolder() / "exif" / name);
}

struct ReadCase {
  const char* file;
  std::string date;  // the date text found, "" for none
  std::vector<Read> reads;
};

// The fixtures' segments: the EXIF segment follows the start of the picture (2 bytes), so it
// ends at 4 + its length; after_jfif_and_xmp's starts at 8215 (JFIF 18 bytes, XMP 8196) and is
// 702 bytes long.
TEST(ExifPictureView, ReadsOnOnlyWhenTheWalkNeedsItAndOnlyToTheSegmentEnd) {
  const std::string kFar = "2009:10:11 12:13:14";
  const std::string kNear = "2006:05:12 14:30:00";
  const ReadCase cases[] = {
      {"intel.jpg", kNear, {{0, 822}}},
      {"no_exif.jpg", "", {{0, 138}}},
      {"date_near_end.jpg", kNear, {{0, 4096}}},
      // Its date lies after the segment, past 4096: the segment ends inside the first bytes.
      {"date_beyond.jpg", "", {{0, 4096}}},
      {"date_at_4090.jpg", kFar, {{0, 4096}, {4096, 4112 - 4096}}},
      {"date_at_4100.jpg", kFar, {{0, 4096}, {4096, 4122 - 4096}}},
      {"date_at_20000.jpg", kFar, {{0, 4096}, {4096, 20022 - 4096}}},
      {"date_at_65000.jpg", kFar, {{0, 4096}, {4096, 65022 - 4096}}},
      {"exif_directory_beyond.jpg", kNear, {{0, 4096}, {4096, 6334 - 4096}}},
      // The date walk does not need the maker note's bytes, only the directory behind them.
      {"maker_note_30k.jpg", kNear, {{0, 4096}, {4096, 31408 - 4096}}},
      // The segment claims 65,535 bytes; the file ends 12,000 bytes into it.
      {"segment_longer_than_file.jpg", kFar, {{0, 4096}, {4096, 12002 - 4096}}},
      // The segment header behind the first bytes, then the segment whole.
      {"after_jfif_and_xmp.jpg", kNear, {{0, 4096}, {8215, 9}, {8215, 702}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixture(c.file);
    ASSERT_FALSE(file.empty());
    const Walked walked = WalkForDate(file);
    EXPECT_TRUE(walked.read);
    EXPECT_EQ(walked.date.text, c.date);
    EXPECT_EQ(walked.reads, c.reads);
  }
}

TEST(ExifPictureView, EmptySourceIsNotWalked) {
  const Walked walked = WalkForDate("");
  EXPECT_FALSE(walked.read);
  EXPECT_TRUE(walked.reads.empty());
}

// A file cut inside its date, past the first bytes: the date is the bytes the file has, no more.
TEST(ExifPictureView, FileCutInsideAFarDateGivesOnlyItsOwnBytes) {
  const std::string file = Fixture("date_at_20000.jpg");
  ASSERT_GT(file.size(), 20010u);
  const Walked walked = WalkForDate(file.substr(0, 20010));
  EXPECT_EQ(walked.date.status, kExifParsed);
  EXPECT_TRUE(walked.date.found);
  EXPECT_EQ(walked.date.text, "2009:10:");
  const std::vector<Read> reads = {{0, 4096}, {4096, 20010 - 4096}};
  EXPECT_EQ(walked.reads, reads);
}

// A camera's usual layout: the date in the first bytes, a long maker note running past them. The
// listing reads on for the maker note's text; the date read does not, as nothing it gives
// depends on those bytes.
TEST(ExifPictureView, DateReadDoesNotReadOnForALongMakerNote) {
  exif_test::TiffBuilder b(true);
  b.Header().Count(1).Entry(34665, 4, 1, 26).Put(0, 4);
  b.Count(2).Entry(36867, 2, 20, 56).Entry(37500, 7, 10000, 76).Put(0, 4);
  b.Raw(std::string("2006:05:12 14:30:00\0", 20)).Raw(std::string(10000, 'm'));
  const std::string payload = b.Bytes();
  const std::size_t length = payload.size() + 2;
  const std::string file = std::string("\xFF\xD8\xFF\xE1") + static_cast<char>(length >> 8) +
                           static_cast<char>(length & 0xFF) + payload;
  const Walked date = WalkForDate(file);
  EXPECT_EQ(date.date.text, "2006:05:12 14:30:00");
  EXPECT_EQ(date.reads, (std::vector<Read>{{0, 4096}}));

  const RecordingSource source(file);
  ExifPictureView view;
  ExifParseResult parsed;
  view.Run(source, [&parsed](std::string_view bytes) {
    ParseExifBytes(bytes, {}, parsed);
    return LackOf(parsed.status, parsed.ranPastEnd);
  });
  EXPECT_EQ(source.reads, (std::vector<Read>{{0, 4096}, {4096, file.size() - 4096}}));
  ASSERT_EQ(parsed.entries.size(), 3u);
  EXPECT_EQ(parsed.entries[2].StringData, std::string(10000, 'm'));
}

// A marker that no APP1 header precedes: the data of some other file, with no segment end to
// read to; the walk gives what the first bytes give.
TEST(ExifPictureView, MarkerOutsideASegmentIsNotReadOn) {
  exif_test::TiffBuilder b(true);
  b.Header().Count(1).Entry(34665, 4, 1, 5000).Put(0, 4).Raw(std::string(6000, 'x'));
  const Walked walked = WalkForDate(b.Bytes());
  EXPECT_EQ(walked.date.status, kExifParsed);
  EXPECT_FALSE(walked.date.found);
  EXPECT_EQ(walked.reads, (std::vector<Read>{{0, 4096}}));
}

// JPEG pieces for the segment search.
std::string Segment(unsigned marker, const std::string& payload) {
  const std::size_t length = payload.size() + 2;
  std::string s = {'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                   static_cast<char>(length & 0xFF)};
  return s + payload;
}

// An EXIF segment whose sub-directory holds the date.
std::string ExifSegment() {
  exif_test::TiffBuilder b(true);
  b.Header().Count(1).Entry(34665, 4, 1, 26).Put(0, 4);
  b.Count(1).Entry(36867, 2, 20, 44).Put(0, 4).Raw(std::string("2009:10:11 12:13:14\0", 20));
  return Segment(0xE1, b.Bytes());
}

std::string Soi() {
  return "\xFF\xD8";
}

std::string Filler(std::size_t payload) {
  return Segment(0xE2, std::string(payload, 'p'));
}

std::string Many(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// Bytes that a decoder would take as image data, with what looks like an EXIF segment in them.
std::string ScanWithAFakeExifSegment() {
  return Segment(0xDA, std::string("\x01\x01\0\0\x3f\0", 6)) + std::string(5000, '\x11') +
         ExifSegment() + "\xFF\xD9";
}

struct SearchCase {
  const char* name;
  std::string file;
  bool found;
};

TEST(FindExifSegment, WalksTheSegmentHeadersUpToItsLimits) {
  const std::string exif = ExifSegment();
  const std::string jfif = Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
  const SearchCase cases[] = {
      {"after JFIF and a colour profile of 60 KiB", Soi() + jfif + Filler(60000) + exif, true},
      {"straddling byte 4096", Soi() + Segment(0xFE, std::string(4088, 'c')) + exif, true},
      {"starting below 256 KiB", Soi() + Many(Filler(60000), 4) + exif, true},
      {"starting past 256 KiB", Soi() + Many(Filler(60000), 5) + exif, false},
      {"fill bytes before its marker", Soi() + Filler(5000) + "\xFF\xFF\xFF" + exif, true},
      {"a marker without a length before it", Soi() + Filler(5000) + "\xFF\x01" + exif, true},
      {"behind 400 small segments", Soi() + Filler(5000) + Many(Segment(0xFE, ""), 400) + exif,
       true},
      {"behind more segments than are passed",
       Soi() + Filler(5000) + Many(Segment(0xFE, ""), 600) + exif, false},
      {"behind a length below 2", Soi() + Filler(5000) + std::string("\xFF\xE2\x00\x01", 4) + exif,
       false},
      {"behind a byte out of place", Soi() + Filler(5000) + "x" + exif, false},
      {"in the image data", Soi() + Filler(5000) + ScanWithAFakeExifSegment(), false},
      {"after the end of the picture", Soi() + Filler(5000) + "\xFF\xD9" + exif, false},
      {"in a file that is not a JPEG", std::string(5000, 'x') + exif, false},
      {"an XMP segment only",
       Soi() + Segment(0xE1, "http://ns.adobe.com/xap/1.0/" + std::string(5000, ' ')), false},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Walked walked = WalkForDate(c.file);
    EXPECT_EQ(walked.date.status, c.found ? kExifParsed : kExifNoMarker);
    EXPECT_EQ(walked.date.text, c.found ? "2009:10:11 12:13:14" : "");
    // Past the first read, a segment header at a time and then at most the segment.
    for (std::size_t i = 1; i < walked.reads.size(); ++i) {
      EXPECT_LE(walked.reads[i].second, 65537u) << "read " << i;
      EXPECT_LT(walked.reads[i].first, kExifSearchLimit) << "read " << i;
    }
  }
}

// The walk stops at the start of scan: none of the image data after its header is read.
TEST(FindExifSegment, ReadsNoImageData) {
  const std::string head = Soi() + Filler(5000);
  const std::string file = head + ScanWithAFakeExifSegment();
  const Walked walked = WalkForDate(file);
  ASSERT_EQ(walked.reads.size(), 2u);
  EXPECT_EQ(walked.reads[1].first, head.size());
  EXPECT_LE(walked.reads[1].second, 9u);
}

TEST(App1SegmentEnd, FromTheHeaderBeforeTheMarker) {
  const std::string exif = ExifSegment();
  EXPECT_EQ(App1SegmentEnd(Soi() + exif, 6), 2 + exif.size());
  EXPECT_EQ(App1SegmentEnd(exif, 4), exif.size());
  EXPECT_EQ(App1SegmentEnd("\xFF\xE1\xFF\xFF", 4), 65537u);
  EXPECT_EQ(App1SegmentEnd(std::string("\xFF\xE2\x00\x10", 4), 4), 0u);  // APP2
  EXPECT_EQ(App1SegmentEnd(std::string("\xE1\x00\x10", 3), 3), 0u);      // too near the start
  EXPECT_EQ(App1SegmentEnd("Exif", 0), 0u);
}

}  // namespace
