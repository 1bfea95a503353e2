#include "exif/cls_exif.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <string>
#include <vector>

#include "tests/exif/exif_sandbox.h"
#include "tests/exif/tiff_builder.h"
#include "tests/test_data.h"

namespace {

using exif_test::ExifSandbox;

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(end, at)) != std::string::npos; at = next + end.size()) {
    lines.push_back(text.substr(at, next - at));
  }
  if (at < text.size()) lines.push_back(text.substr(at) + " <without line end>");
  return lines;
}

std::vector<std::string> GoldenLines(const std::string& name) {
  std::ifstream in(corvane_test::DataFolder() / "exif" / name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ClsExifTest : public ::testing::Test {
 protected:
  ExifSandbox sandbox;
  clsEXIF reader{"c:\\prog"};
};

TEST_F(ClsExifTest, IntelListingLineByLine) {
  reader.SetImageFile("c:\\pictures\\intel.jpg");
  EXPECT_TRUE(reader.IntelByteAlignment());
  const std::vector<std::string> golden = GoldenLines("intel.listing.txt");
  ASSERT_FALSE(golden.empty());
  const std::vector<std::string> lines = SplitLines(reader.ListInfo(), "\r\n");
  ASSERT_EQ(lines.size(), golden.size());
  for (std::size_t i = 0; i < golden.size(); ++i)
    EXPECT_EQ(lines[i], golden[i]) << "line " << i + 1;
}

TEST_F(ClsExifTest, MotorolaGivesTheSameListing) {
  reader.SetImageFile("c:\\pictures\\intel.jpg");
  const std::string intel = reader.ListInfo();
  reader.SetImageFile("C:\\Pictures\\MOTOROLA.JPG");
  EXPECT_FALSE(reader.IntelByteAlignment());
  EXPECT_EQ(reader.ListInfo(), intel);
  EXPECT_EQ(reader.ImageFile(), "C:\\Pictures\\MOTOROLA.JPG");
}

struct MetaCase {
  const char* file;
  int32_t tag;
  std::string text;
  int32_t value;
};

TEST_F(ClsExifTest, MetaInfoGivesTextAndRoundedValue) {
  const MetaCase cases[] = {
      {"motorola.jpg", 274, "1", 65536},  // a SHORT's field read whole in big-endian order
      {"intel.jpg", 274, "1", 1},
      {"intel.jpg", 33437, "2.8", 3},  // 2.8 replaces the field
      {"intel.jpg", 33434, "125", 0},  // 0.008
      {"intel.jpg", 37380, "-0.3", 0},
      {"intel.jpg", 34665, "264", 264},
      {"intel.jpg", 36867, "2006:05:12 14:30:00", 562},
      {"intel.jpg", 37510, "ASCIIQuay", 650},
      {"intel.jpg", 41487, "Tag 41487 not found.", 0},
      {"intel.jpg", 259, "Tag 259 not found.", 0},  // the thumbnail directory is not read
  };
  for (const MetaCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.tag));
    reader.SetImageFile(std::string("c:\\pictures\\") + c.file);
    std::string text = "unchanged";
    const MetaInfoResult result = reader.MetaInfo(c.tag, text);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(result.Value, c.value);
  }
}

TEST_F(ClsExifTest, ValueHalvesRoundToEven) {
  exif_test::TiffBuilder b(true);
  b.Header().Count(2).Entry(33437, 5, 1, 38).Entry(282, 5, 1, 46).Put(0, 4);
  b.Put(5, 4).Put(2, 4).Put(7, 4).Put(2, 4);
  sandbox.Write("pictures/halves.jpg", "\xFF\xD8" + b.Bytes());
  reader.SetImageFile("c:\\pictures\\halves.jpg");
  std::string text;
  EXPECT_EQ(reader.MetaInfo(33437, text).Value, 2);  // 2.5
  EXPECT_EQ(text, "2.5");
  EXPECT_EQ(reader.MetaInfo(282, text).Value, 4);  // 3.5
}

struct ErrorCase {
  const char* name;
  const char* path;
  std::string listing;
  ExifError error;
};

TEST_F(ClsExifTest, ErrorsOfUnreadableAndNonExifFiles) {
  sandbox.Write("pictures/notes.txt", "Exif is a word in this text, but not the marker.\n");
  sandbox.Write("pictures/image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  sandbox.Write("pictures/empty.jpg", "");
  const ExifError notExif{10, "MetaInfo", "File is not in EXIF format."};
  const ExifError unreadable{11, "MetaInfo", "Error parsing the file."};
  const ErrorCase cases[] = {
      {"no_exif", "c:\\pictures\\no_exif.jpg", "File is not in EXIF format.", notExif},
      {"text_file", "c:\\pictures\\notes.txt", "File is not in EXIF format.", notExif},
      {"png", "c:\\pictures\\image.png", "File is not in EXIF format.", notExif},
      {"missing", "c:\\pictures\\missing.jpg", "Could not open the file.", unreadable},
      {"empty", "c:\\pictures\\empty.jpg", "Could not open the file.", unreadable},
      {"folder", "c:\\pictures", "Could not open the file.", unreadable},
      {"no_drive", "q:\\x.jpg", "Could not open the file.", unreadable},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    reader.SetImageFile(c.path);
    EXPECT_EQ(reader.ListInfo(), c.listing);
    std::string text = "unchanged";
    const MetaInfoResult result = reader.MetaInfo(36867, text);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.Error, c.error);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(result.Value, 0);
  }
}

TEST_F(ClsExifTest, ValueOutside32BitsIsAnOverflowError) {
  exif_test::TiffBuilder b(true);
  b.Header().Count(1).Entry(40962, 4, 1, 0xFFFFFFFFu).Put(0, 4);
  sandbox.Write("pictures/wide.jpg", b.Bytes());
  reader.SetImageFile("c:\\pictures\\wide.jpg");
  std::string text;
  const MetaInfoResult result = reader.MetaInfo(40962, text);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.Error, (ExifError{6, "MetaInfo", "Overflow"}));
  EXPECT_NE(reader.ListInfo().find("ExifImageWidth: 4294967295\r\n"), std::string::npos);
}

TEST_F(ClsExifTest, EachFileReplacesTheLastResult) {
  EXPECT_EQ(reader.ListInfo(), "");
  std::string text;
  EXPECT_TRUE(reader.MetaInfo(36867, text).ok());
  EXPECT_EQ(text, "Tag 36867 not found.");
  reader.SetImageFile("c:\\pictures\\motorola.jpg");
  reader.SetImageFile("c:\\pictures\\no_exif.jpg");
  EXPECT_EQ(reader.ListInfo(), "File is not in EXIF format.");
  EXPECT_FALSE(reader.IntelByteAlignment());  // kept from the last file with a marker
  reader.SetImageFile("c:\\pictures\\intel.jpg");
  reader.SetImageFile("c:\\pictures\\missing.jpg");
  EXPECT_TRUE(reader.Entries().empty());
  reader.SetImageFile("c:\\pictures\\date_near_end.jpg");
  EXPECT_EQ(reader.ParseStatus(), 0);
}

TEST_F(ClsExifTest, DateAtTheEdgeOfTheFirst4096Bytes) {
  reader.SetImageFile("c:\\pictures\\date_near_end.jpg");
  EXPECT_NE(reader.ListInfo().find("\r\nDateTimeOriginal: 2006:05:12 14:30:00\r\n"),
            std::string::npos);
  reader.SetImageFile("c:\\pictures\\date_beyond.jpg");
  EXPECT_NE(reader.ListInfo().find("\r\nDateTimeOriginal: \r\n"), std::string::npos);
}

// Dates that lie further into the EXIF segment than the first 4096 bytes, and a segment that
// claims more bytes than the file has: the listing, MetaInfo and the date read all find them.
TEST_F(ClsExifTest, DatesFurtherIntoTheSegment) {
  const char* pictures[] = {"date_at_4090.jpg", "date_at_4100.jpg", "date_at_20000.jpg",
                            "date_at_65000.jpg", "segment_longer_than_file.jpg"};
  for (const char* picture : pictures) {
    SCOPED_TRACE(picture);
    const std::string path = std::string("c:\\pictures\\") + picture;
    reader.SetImageFile(path);
    EXPECT_EQ(reader.ParseStatus(), kExifParsed);
    EXPECT_NE(reader.ListInfo().find("\r\nDateTimeOriginal: 2009:10:11 12:13:14\r\n"),
              std::string::npos);
    std::string text;
    EXPECT_TRUE(reader.MetaInfo(36867, text).ok());
    EXPECT_EQ(text, "2009:10:11 12:13:14");
    EXPECT_EQ(reader.DateTimeOriginal(path).text, "2009:10:11 12:13:14");
  }
}

// Pictures whose EXIF data lies behind other segments, or reaches further than the first 4096
// bytes, give the listing of the same data inside them: the same entries under the same rules.
// Only the lines named differ from intel.jpg's (where the data itself differs).
struct WideListingCase {
  const char* file;
  bool intel;
  std::vector<std::string> differing;  // names of the lines that may differ
};

TEST_F(ClsExifTest, WideViewsListTheirEntriesAsTheFirstBytesWould) {
  reader.SetImageFile("c:\\pictures\\intel.jpg");
  const std::vector<std::string> intel = SplitLines(reader.ListInfo(), "\r\n");
  const WideListingCase cases[] = {
      {"after_jfif_and_xmp.jpg", true, {}},
      {"after_jfif_and_xmp_motorola.jpg", false, {}},
      {"exif_directory_beyond.jpg", true, {"ExifOffset"}},
      {"maker_note_30k.jpg", true, {"ExifOffset", "MakerNote"}},
  };
  for (const WideListingCase& c : cases) {
    SCOPED_TRACE(c.file);
    reader.SetImageFile(std::string("c:\\pictures\\") + c.file);
    EXPECT_EQ(reader.IntelByteAlignment(), c.intel);
    const std::vector<std::string> lines = SplitLines(reader.ListInfo(), "\r\n");
    ASSERT_EQ(lines.size(), intel.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string name = intel[i].substr(0, intel[i].find(':'));
      if (std::find(c.differing.begin(), c.differing.end(), name) != c.differing.end()) continue;
      EXPECT_EQ(lines[i], intel[i]) << "line " << i + 1;
    }
  }
}

// The maker note of 30 KiB is listed whole, its printable characters only, with the entries of
// the EXIF sub-directory that lies past it.
TEST_F(ClsExifTest, LongMakerNoteIsListedWhole) {
  reader.SetImageFile("c:\\pictures\\maker_note_30k.jpg");
  std::string text;
  ASSERT_TRUE(reader.MetaInfo(37500, text).ok());
  // 30,720 bytes of "CV makernote " and three bytes outside 32 to 127, 16 bytes in all.
  EXPECT_EQ(text.size(), 30720u / 16 * 13);
  EXPECT_EQ(text.substr(0, 26), "CV makernote CV makernote ");
  EXPECT_TRUE(reader.MetaInfo(36867, text).ok());
  EXPECT_EQ(text, "2006:05:12 14:30:00");
}

// Cut inside its date, past the first 4096 bytes, a picture gives the date's bytes that it has:
// no blank after the end of the file stands in for the rest.
TEST_F(ClsExifTest, FarDateCutByTheEndOfTheFile) {
  const std::string whole = corvane_test::ReadAll(sandbox.Host("pictures/date_at_20000.jpg"));
  ASSERT_GT(whole.size(), 20010u);
  sandbox.Write("pictures/cut.jpg", whole.substr(0, 20010));
  reader.SetImageFile("c:\\pictures\\cut.jpg");
  EXPECT_NE(reader.ListInfo().find("\r\nDateTimeOriginal: 2009:10:\r\n"), std::string::npos);
  EXPECT_EQ(reader.DateTimeOriginal("c:\\pictures\\cut.jpg").text, "2009:10:");
}

TEST_F(ClsExifTest, TruncatedFileEndsTheWalkAtTheFailingEntry) {
  reader.SetImageFile("c:\\pictures\\truncated.jpg");
  EXPECT_EQ(reader.ParseStatus(), 0);
  ASSERT_EQ(reader.Entries().size(), 13u);  // IFD0's slots; the sub-directory is not reached
  EXPECT_EQ(reader.Entries()[3].StringData, "1");
  // The file ends inside XResolution's count: the entry keeps its tag and type, and no blank
  // after the end of the file stands in for the rest of it.
  EXPECT_EQ(reader.Entries()[4].TagNumber, 282);
  EXPECT_EQ(reader.Entries()[4].DataType, 5);
  EXPECT_EQ(reader.Entries()[4].ComponentCount, 0);
  EXPECT_EQ(reader.Entries()[4].StringData, "");
  EXPECT_EQ(reader.Entries()[5].TagNumber, 0);
  EXPECT_EQ(reader.Entries()[12].TagName, "");
}

// One reader keeps its storage from picture to picture; what it gives must not depend on the
// picture before, entry by entry, including the empty slots a truncated walk leaves.
TEST_F(ClsExifTest, ReusedReaderGivesWhatAFreshReaderGives) {
  const char* pictures[] = {"intel.jpg",         "motorola.jpg",       "truncated.jpg",
                            "date_beyond.jpg",   "date_near_end.jpg",  "no_exif.jpg",
                            "date_at_65000.jpg", "maker_note_30k.jpg", "after_jfif_and_xmp.jpg",
                            "date_at_4090.jpg"};
  for (const char* before : pictures) {
    for (const char* after : pictures) {
      SCOPED_TRACE(std::string(before) + " then " + after);
      reader.SetImageFile(std::string("c:\\pictures\\") + before);
      reader.SetImageFile(std::string("c:\\pictures\\") + after);
      clsEXIF fresh("c:\\prog");
      fresh.SetImageFile(std::string("c:\\pictures\\") + after);
      EXPECT_EQ(reader.ListInfo(), fresh.ListInfo());
      if (reader.ParseStatus() != kExifParsed) continue;
      ASSERT_EQ(reader.Entries().size(), fresh.Entries().size());
      for (std::size_t i = 0; i < fresh.Entries().size(); ++i) {
        const ExifEntry& a = reader.Entries()[i];
        const ExifEntry& b = fresh.Entries()[i];
        EXPECT_EQ(a.TagNumber, b.TagNumber) << i;
        EXPECT_EQ(a.TagName, b.TagName) << i;
        EXPECT_EQ(a.DataType, b.DataType) << i;
        EXPECT_EQ(a.ComponentCount, b.ComponentCount) << i;
        EXPECT_EQ(a.Value, b.Value) << i;
        EXPECT_EQ(a.StringData, b.StringData) << i;
      }
    }
  }
}

TEST_F(ClsExifTest, TagNames) {
  EXPECT_EQ(reader.GetTagName(36867), "DateTimeOriginal");
  EXPECT_EQ(reader.GetTagName(34665), "ExifOffset");
  EXPECT_EQ(reader.GetTagName(40965), "ExifInteroperabilityOffset");
  EXPECT_EQ(reader.GetTagName(33432), "Copyright");
  EXPECT_EQ(reader.GetTagName(0), "Tag #0");
  EXPECT_EQ(reader.GetTagName(-5), "Tag #-5");
}

TEST(ClsExifIniPath, BackslashAddedOnlyWhenMissing) {
  EXPECT_EQ(clsEXIF("c:\\prog").IniFilePath(), "c:\\prog\\exif.ini");
  EXPECT_EQ(clsEXIF("c:\\").IniFilePath(), "c:\\exif.ini");
}

struct OverrideCase {
  const char* name;
  std::string ini;
  std::vector<std::string> lines;  // lines the listing must hold
};

TEST_F(ClsExifTest, ExifIniOverrides) {
  const OverrideCase cases[] = {
      {"none", "", {"Orientation: 1", "FocalLength: 35.0", "ExposureProgram: 2"}},
      {"translation", "[Orientation]\r\n1=Top-left\r\n", {"Orientation: Top-left"}},
      {"format", "[FocalLength]\nFormat=@X mm\n", {"FocalLength: 35.0 mm"}},
      {"both_translation_first",
       "[exposureprogram]\n2 = Normal program \nformat=<@X> (@X)\n",
       {"ExposureProgram: <Normal program> (Normal program)"}},
      {"tag_outside_the_table", "[Tag #39321]\n-1=minus one\n", {"Tag #39321: minus one"}},
      {"other_value_untouched", "[Orientation]\n6=Right-top\n", {"Orientation: 1"}},
      {"empty_value_is_no_override", "[Orientation]\n1=\nFormat=\n", {"Orientation: 1"}},
      {"date_format",
       "[DateTimeOriginal]\nFormat=taken @X\n",
       {"DateTimeOriginal: taken 2006:05:12 14:30:00"}},
  };
  for (const OverrideCase& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox.Write("prog/exif.ini", c.ini);
    clsEXIF fresh("c:\\prog");
    fresh.SetImageFile("c:\\pictures\\intel.jpg");
    const std::vector<std::string> lines = SplitLines(fresh.ListInfo(), "\r\n");
    for (const std::string& wanted : c.lines) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted;
    }
  }
}

// The same reader over several pictures sees exif.ini appear, change and go between them, also
// when a read is kept at once (no settle time) and each change gets a time of its own.
TEST_F(ClsExifTest, ExifIniChangesAreSeenByTheNextPicture) {
  win::SetCacheSettleTime(0);
  const std::string ini = sandbox.Host("prog/exif.ini");
  long second = 3'000'000;
  const auto stamp = [&second](const std::string& host) {
    const timespec times[2] = {{second, 0}, {second, 0}};
    ++second;
    ::utimensat(AT_FDCWD, host.c_str(), times, 0);
  };
  const auto change = [&](const std::string& text) {
    sandbox.Write("prog/exif.ini", text);
    stamp(ini);
    stamp(sandbox.Host("prog"));
  };
  const auto orientation = [this] {
    reader.SetImageFile("c:\\pictures\\intel.jpg");
    const std::vector<std::string> lines = SplitLines(reader.ListInfo(), "\r\n");
    for (const std::string& line : lines) {
      if (line.rfind("Orientation: ", 0) == 0) return line;
    }
    return std::string("none");
  };
  EXPECT_EQ(orientation(), "Orientation: 1");
  change("[Orientation]\n1=Top-left\n");
  EXPECT_EQ(orientation(), "Orientation: Top-left");
  EXPECT_EQ(orientation(), "Orientation: Top-left");
  change("[Orientation]\n1=Top-righ\n");
  EXPECT_EQ(orientation(), "Orientation: Top-righ");
  ASSERT_EQ(::unlink(ini.c_str()), 0);
  stamp(sandbox.Host("prog"));
  EXPECT_EQ(orientation(), "Orientation: 1");
  win::SetCacheSettleTime(3000);
}

// The rename engine's date read gives what the listing of the same file gives its first
// DateTimeOriginal entry, and the same status for a file that cannot be read or holds no EXIF.
TEST_F(ClsExifTest, DateTimeOriginalGivesWhatTheListingGives) {
  sandbox.Write("pictures/notes.txt", "Exif is a word in this text, but not the marker.\n");
  sandbox.Write("pictures/empty.jpg", "");
  sandbox.Write("prog/exif.ini", "[DateTimeOriginal]\nFormat=taken @X\n");
  const char* paths[] = {"c:\\pictures\\intel.jpg",
                         "c:\\pictures\\MOTOROLA.JPG",
                         "c:\\pictures\\truncated.jpg",
                         "c:\\pictures\\date_near_end.jpg",
                         "c:\\pictures\\date_beyond.jpg",
                         "c:\\pictures\\date_at_4090.jpg",
                         "c:\\pictures\\date_at_65000.jpg",
                         "c:\\pictures\\exif_directory_beyond.jpg",
                         "c:\\pictures\\maker_note_30k.jpg",
                         "c:\\pictures\\segment_longer_than_file.jpg",
                         "c:\\pictures\\after_jfif_and_xmp.jpg",
                         "c:\\pictures\\no_exif.jpg",
                         "c:\\pictures\\notes.txt",
                         "c:\\pictures\\empty.jpg",
                         "c:\\pictures\\missing.jpg",
                         "c:\\pictures",
                         "q:\\x.jpg"};
  reader.ReadOverrides();
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    reader.SetImageFile(path);
    const ExifDate date = reader.DateTimeOriginal(path);
    EXPECT_EQ(date.status, reader.ParseStatus());
    std::string listed;
    const bool found = reader.ParseStatus() == kExifParsed && reader.MetaInfo(36867, listed).ok() &&
                       listed != "Tag 36867 not found.";
    EXPECT_EQ(date.found, found);
    EXPECT_EQ(date.text, found ? listed : "");
  }
  EXPECT_EQ(reader.DateTimeOriginal("c:\\pictures\\intel.jpg").text, "taken 2006:05:12 14:30:00");
  EXPECT_EQ(reader.DateTimeOriginal("c:\\pictures\\date_at_65000.jpg").text,
            "taken 2009:10:11 12:13:14");
}

// The date reads take exif.ini as the last ReadOverrides found it: an edit counts once the next
// pass reads it again, and the first read of all needs no call before it.
TEST_F(ClsExifTest, DateReadsTakeExifIniAsReadOverridesFoundIt) {
  const auto format = [this](const std::string& pattern) {
    sandbox.Write("prog/exif.ini", "[DateTimeOriginal]\nFormat=" + pattern + "\n");
  };
  const auto date = [this] { return reader.DateTimeOriginal("c:\\pictures\\intel.jpg").text; };
  format("first @X");
  EXPECT_EQ(date(), "first 2006:05:12 14:30:00");
  format("again @X");
  EXPECT_EQ(date(), "first 2006:05:12 14:30:00");
  reader.ReadOverrides();
  EXPECT_EQ(date(), "again 2006:05:12 14:30:00");
  ASSERT_EQ(::unlink(sandbox.Host("prog/exif.ini").c_str()), 0);
  reader.ReadOverrides();
  EXPECT_EQ(date(), "2006:05:12 14:30:00");
}

TEST_F(ClsExifTest, DecimalSeparatorOfTheLocale) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
  }
  reader.SetImageFile("c:\\pictures\\intel.jpg");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_NE(reader.ListInfo().find("FNumber: 2,8\r\n"), std::string::npos);
}

}  // namespace
