// The date-only walk against the full listing: over every JPEG fixture and every file of the
// EXIF fuzz corpus, as they are, cut at every length and with each byte changed, and under
// several sets of display overrides, both must give the same status and the same date text.
#include "exif/date_time_original.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exif/exif_layout.h"
#include "exif/exif_parser.h"
#include "exif/picture_view.h"
#include "exif/read_ini_value.h"
#include "tests/exif/tiff_builder.h"
#include "tests/test_data.h"

namespace {

namespace fs = std::filesystem;

// What the picture-date name part took from the full listing: the first entry with the tag.
ExifDate ListingDate(const ExifParseResult& parsed) {
  ExifDate date;
  date.status = parsed.status;
  if (parsed.status != kExifParsed) return date;
  for (const ExifEntry& entry : parsed.entries) {
    if (entry.TagNumber != kDateTimeOriginalTag) continue;
    date.found = true;
    date.text = entry.StringData;
    break;
  }
  return date;
}

struct Input {
  std::string name;
  std::string bytes;
};

std::vector<Input> JpegFixturesAndCorpus() {
  std::vector<Input> inputs;
  const fs::path data = corvane_test::DataFolder();
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    const fs::path& path = entry.path();
    const std::string ext = path.extension().string();
    const bool jpeg = ext == ".jpg" || ext == ".jpeg" || ext == ".JPG" || ext == ".JPEG";
    const bool corpus = path.parent_path() == data / "fuzz" / "exif";
    if (!entry.is_regular_file() || (!jpeg && !corpus)) continue;
    std::string bytes = corvane_test::ReadAll(path);
    // The corpus starts from the fixtures: a file already met is not compared twice.
    const auto same = [&bytes](const Input& input) { return input.bytes == bytes; };
    if (std::find_if(inputs.begin(), inputs.end(), same) != inputs.end()) continue;
    inputs.push_back({fs::relative(path, data).string(), std::move(bytes)});
  }
  return inputs;
}

// True inside a run of at least 16 equal bytes (the filler that moves a date to the end of the
// first 4096 bytes): changing or cutting there tells nothing that the run's two ends do not.
std::vector<bool> InsideFiller(const std::string& bytes) {
  constexpr std::size_t kRun = 16;
  std::vector<bool> inside(bytes.size(), false);
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] == bytes[start]) ++end;
    if (end - start >= kRun) {
      for (std::size_t i = start + 1; i + 1 < end; ++i) inside[i] = true;
    }
    start = end;
  }
  return inside;
}

// The bytes as they are and as the reader sees a file (its first 4096 bytes), that cut at every
// length, and that with each byte replaced by three others in turn.
struct Variants {
  std::vector<std::string> cuts;
  std::vector<std::string> changes;
};

Variants VariantsOf(const std::string& file) {
  const std::string seen = file.substr(0, 4096);
  const std::vector<bool> filler = InsideFiller(seen);
  Variants v{{file, seen}, {}};
  for (std::size_t at = 0; at < seen.size(); ++at) {
    if (filler[at]) continue;
    v.cuts.push_back(seen.substr(0, at));
    const auto byte = static_cast<unsigned char>(seen[at]);
    for (const unsigned value : {0x00u, 0xFFu, byte ^ 0x01u}) {
      std::string changed = seen;
      changed[at] = static_cast<char>(value);
      v.changes.push_back(std::move(changed));
    }
  }
  return v;
}

// Overrides from a table of section, key and value, exact in case: both walks ask the same
// lookup, so a table stands for exif.ini as well as the file would, at a fraction of its cost.
using OverrideTable = std::map<std::pair<std::string, std::string>, std::string>;

ExifOverrideLookup FromTable(OverrideTable table) {
  return [table = std::move(table)](const std::string& section, const std::string& key) {
    const auto found = table.find({section, key});
    return found == table.end() ? std::string() : found->second;
  };
}

ExifOverrideLookup FromIni(const std::string& ini) {
  return [ini](const std::string& section, const std::string& key) {
    return ReadIniValueFromText(ini, section, key, "");
  };
}

struct OverrideSet {
  const char* name;
  ExifOverrideLookup lookup;
};

std::vector<OverrideSet> OverrideSets() {
  return {
      {"none", {}},
      {"date format and moved sub-directory",
       FromTable({{{"DateTimeOriginal", "Format"}, "taken @X"},
                  {{"ExifOffset", "264"}, "26"},
                  {{"ExifOffset", "26"}, "264"},
                  {{"Orientation", "1"}, "Top-left"}})},
      // Every value becomes its section's name, as the fuzz target does: the ExifOffset turns to
      // a text without a number, and the date is no longer a date.
      {"echo",
       [](const std::string& section, const std::string& key) {
         return key == "Format" ? std::string() : section.substr(0, 8) + "@X";
       }},
      {"offset format and translated date",
       FromTable({{{"ExifOffset", "Format"}, "1@X"},
                  {{"DateTimeOriginal", "2006:05:12 14:30:00"}, "2001:01:01 00:00:00"}})},
  };
}

void ExpectSameDate(const std::string& bytes, const OverrideSet& overrides, int& compared,
                    int& mismatches) {
  // Kept from one parse to the next, as the reader keeps it: a changed count byte can ask for
  // thousands of entries.
  static ExifParseResult parsed;
  ParseExifBytes(bytes, overrides.lookup, parsed);
  const ExifDate listing = ListingDate(parsed);
  const ExifDate date = FindDateTimeOriginal(bytes, overrides.lookup);
  ++compared;
  if (date.status == listing.status && date.found == listing.found && date.text == listing.text) {
    return;
  }
  // A handful of cases tells what went wrong; thousands would drown it.
  if (++mismatches > 5) return;
  ADD_FAILURE() << overrides.name << ", " << bytes.size() << " bytes: listing status "
                << int(listing.status) << " found " << listing.found << " text '" << listing.text
                << "'; date-only status " << int(date.status) << " found " << date.found
                << " text '" << date.text << "'";
}

TEST(DateTimeOriginal, SameAnswerAsTheListingOverFixturesAndCorpus) {
  const std::vector<Input> inputs = JpegFixturesAndCorpus();
  ASSERT_GE(inputs.size(), 8u);
  const std::vector<OverrideSet> overrides = OverrideSets();
  const OverrideSet iniFile{"exif.ini",
                            FromIni("[datetimeoriginal]\nformat = on @X \n[exifoffset]\n264=26\n")};
  int found = 0;
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    int compared = 0;
    int mismatches = 0;
    const Variants variants = VariantsOf(input.bytes);
    for (const std::string& bytes : variants.cuts) {
      for (const OverrideSet& set : overrides) ExpectSameDate(bytes, set, compared, mismatches);
    }
    // The changed bytes under the first two sets only: without overrides, and with those that
    // move the sub-directory and reshape the date.
    for (const std::string& bytes : variants.changes) {
      for (int set = 0; set < 2; ++set) ExpectSameDate(bytes, overrides[set], compared, mismatches);
    }
    // The lookup of the real file, sections and keys in any case, on the input as it is.
    ExpectSameDate(input.bytes, iniFile, compared, mismatches);
    EXPECT_EQ(mismatches, 0) << "of " << compared;
    found += FindDateTimeOriginal(input.bytes, {}).found;
  }
  // The fixtures hold real dates, so the comparison is not only over pictures without one.
  EXPECT_GT(found, 3);
}

// Both walks through the reader's view of a file held in memory: the first 4096 bytes, and the
// wider view when the walk reads past them. The date-only walk may read on less often than the
// listing (it reads no maker note), but never to another answer.
ExifDate ListingDateThroughTheView(const std::string& file, const ExifOverrideLookup& overrides) {
  static ExifPictureView view;
  static ExifParseResult parsed;
  ExifDate date{kExifUnreadable, false, {}, false};
  view.Run(MemoryByteSource(file), [&](std::string_view bytes) {
    ParseExifBytes(bytes, overrides, parsed);
    date = ListingDate(parsed);
    return LackOf(parsed.status, parsed.ranPastEnd);
  });
  return date;
}

ExifDate DateThroughTheView(const std::string& file, const ExifOverrideLookup& overrides) {
  static ExifPictureView view;
  ExifDate date{kExifUnreadable, false, {}, false};
  view.Run(MemoryByteSource(file), [&](std::string_view bytes) {
    date = FindDateTimeOriginal(bytes, overrides);
    return LackOf(date.status, date.ranPastEnd);
  });
  return date;
}

// The file cut, and with a byte changed, at every position near the end of the first 4096 bytes
// and at every 37th beyond them (outside filler): where the wider view starts and what it holds.
std::vector<std::string> WideVariantsOf(const std::string& file) {
  const std::vector<bool> filler = InsideFiller(file);
  std::vector<std::string> variants = {file};
  for (std::size_t at = 4096 - 64; at < file.size(); at += at < 4096 + 64 ? 1 : 37) {
    if (filler[at]) continue;
    variants.push_back(file.substr(0, at));
    for (const unsigned value : {0x00u, 0xFFu}) {
      std::string changed = file;
      changed[at] = static_cast<char>(value);
      variants.push_back(std::move(changed));
    }
  }
  return variants;
}

TEST(DateTimeOriginal, SameAnswerAsTheListingThroughTheWiderView) {
  const std::vector<OverrideSet> overrides = OverrideSets();
  int wide = 0;
  for (const Input& input : JpegFixturesAndCorpus()) {
    if (input.bytes.size() <= 4096) continue;
    SCOPED_TRACE(input.name);
    ++wide;
    int mismatches = 0;
    for (const std::string& bytes : WideVariantsOf(input.bytes)) {
      for (int set = 0; set < 2; ++set) {
        const ExifDate listing = ListingDateThroughTheView(bytes, overrides[set].lookup);
        const ExifDate date = DateThroughTheView(bytes, overrides[set].lookup);
        if (date.status == listing.status && date.found == listing.found &&
            date.text == listing.text) {
          continue;
        }
        if (++mismatches > 5) continue;
        ADD_FAILURE() << overrides[set].name << ", " << bytes.size() << " bytes: listing '"
                      << listing.text << "' found " << listing.found << "; date-only '" << date.text
                      << "' found " << date.found;
      }
    }
  }
  // The fixtures that reach past the first 4096 bytes are among the inputs.
  EXPECT_GE(wide, 8);
}

// The stopping points of the walk, each built on purpose: where the date-only walk could most
// easily part from the listing.
TEST(DateTimeOriginal, SameAnswerAtEachStoppingPoint) {
  using exif_test::TiffBuilder;
  const std::string date = std::string("2006:05:12 14:30:00") + '\0';
  const auto build = [](const std::function<void(TiffBuilder&)>& body) {
    TiffBuilder b(true);
    body(b);
    return b.Bytes();
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"date in IFD0 before a failing entry", build([&](TiffBuilder& b) {
         b.Header().Count(2).Entry(36867, 2, 20, 38).Entry(1, 13, 1, 0).Put(0, 4).Raw(date);
       })},
      {"date after a failing entry in IFD0", build([&](TiffBuilder& b) {
         b.Header().Count(2).Entry(1, 13, 1, 0).Entry(36867, 2, 20, 38).Put(0, 4).Raw(date);
       })},
      {"ExifOffset then a zero exposure time", build([&](TiffBuilder& b) {
         b.Header().Count(2).Entry(34665, 4, 1, 38).Entry(33434, 5, 1, 56).Put(0, 4);
         b.Count(1).Entry(36867, 2, 20, 64).Put(0, 4).Put(0, 4).Put(1, 4).Raw(date);
       })},
      {"two ExifOffsets, the last wins", build([&](TiffBuilder& b) {
         b.Header().Count(2).Entry(34665, 4, 1, 8).Entry(34665, 4, 1, 38).Put(0, 4);
         b.Count(1).Entry(36867, 2, 20, 56).Put(0, 4).Raw(date);
       })},
      {"ExifOffset back to IFD0",
       build([&](TiffBuilder& b) { b.Header().Count(1).Entry(34665, 4, 1, 8).Put(0, 4); })},
      {"date with a bad ComponentsConfiguration after it", build([&](TiffBuilder& b) {
         b.Header().Count(1).Entry(34665, 4, 1, 26).Put(0, 4);
         b.Count(2).Entry(36867, 2, 20, 56).EntryBytes(37121, 7, 4, "\x09").Put(0, 4).Raw(date);
       })},
      {"bad ComponentsConfiguration before the date", build([&](TiffBuilder& b) {
         b.Header().Count(1).Entry(34665, 4, 1, 26).Put(0, 4);
         b.Count(2).EntryBytes(37121, 7, 4, "\x09").Entry(36867, 2, 20, 56).Put(0, 4).Raw(date);
       })},
      {"date of another type, shown as its numbers", build([&](TiffBuilder& b) {
         b.Header()
             .Count(1)
             .Entry(36867, 5, 2, 26)
             .Put(0, 4)
             .Put(3, 4)
             .Put(1, 4)
             .Put(0, 4)
             .Put(1, 4);
       })},
      {"rational list past the end before the date", build([&](TiffBuilder& b) {
         b.Header().Count(2).Entry(318, 5, 100, 38).Entry(36867, 2, 20, 38).Put(0, 4).Raw(date);
       })},
      {"shutter speed too large to show", build([&](TiffBuilder& b) {
         b.Header().Count(2).Entry(37377, 10, 1, 38).Entry(36867, 2, 20, 46).Put(0, 4);
         b.Put(0x7FFFFFFF, 4).Put(1, 4).Raw(date);
       })},
      {"count above 32 bits signed", build([&](TiffBuilder& b) {
         b.Header().Count(2).Entry(270, 2, 0x80000000u, 0).Entry(36867, 2, 20, 38).Put(0, 4);
         b.Raw(date);
       })},
      {"sub-directory that passes the entry limit", build([&](TiffBuilder& b) {
         b.Header().Count(1).Entry(34665, 4, 1, 26).Put(0, 4).Count(32767).Entry(36867, 2, 20, 0);
       })},
  };
  for (const OverrideSet& set : OverrideSets()) {
    for (const auto& [name, bytes] : cases) {
      SCOPED_TRACE(std::string(name) + ", overrides " + set.name);
      const ExifDate listing = ListingDate(ParseExifBytes(bytes, set.lookup));
      const ExifDate date = FindDateTimeOriginal(bytes, set.lookup);
      EXPECT_EQ(date.status, listing.status);
      EXPECT_EQ(date.found, listing.found);
      EXPECT_EQ(date.text, listing.text);
    }
  }
}

}  // namespace
