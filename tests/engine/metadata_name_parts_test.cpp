// The picture date and the song name as name parts, through the preview list of the main window:
// one table of folders, options and the new names the preview must show.
#include "engine/metadata.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/com/live_objects.h"
#include "platform/files/files.h"
#include "tests/engine/engine_test_fixture.h"
#include "tests/exif/tiff_builder.h"
#include "tests/test_data.h"

namespace engine_test {
namespace {

using Names = std::vector<std::string>;

std::string Fixture(const std::string& relative) {
  return corvane_test::ReadAll(corvane_test::DataFolder() / relative);
}

// A picture whose DateTimeOriginal holds `date` (20 bytes with its NUL, at offset 26).
std::string PictureDated(const std::string& date) {
  exif_test::TiffBuilder b(true);
  b.Header().Count(1).Entry(34665, 4, 1, 26).Put(0, 4);
  b.Count(1).Entry(36867, 2, 20, 44).Put(0, 4).Raw(date.substr(0, 19) + std::string(1, '\0'));
  return "\xFF\xD8" + b.Bytes();
}

// The same picture cut by the end of its file inside the date: "2006:05:1".
std::string PictureCutInItsDate() {
  std::string bytes = PictureDated("2006:05:12 14:30:00");
  bytes.resize(bytes.find("2006:05:12") + 9);
  return bytes;
}

// A picture whose ImageDescription (in IFD0, before the EXIF sub-directory) holds `description`
// and whose own DateTimeOriginal holds `date`.
std::string PictureDescribed(const std::string& description, const std::string& date) {
  exif_test::TiffBuilder b(true);
  const std::string text = description + std::string(1, '\0');
  b.Header().Count(2).Entry(270, 2, static_cast<uint32_t>(text.size()), 76);
  b.Entry(34665, 4, 1, 38).Put(0, 4);
  b.Count(1).Entry(36867, 2, 20, 56).Put(0, 4).Raw(date.substr(0, 19) + std::string(1, '\0'));
  b.Raw(text);
  return "\xFF\xD8" + b.Bytes();
}

struct Options {
  std::string readExif = "No", prefix = "No", usDate = "No", exifSeparator = "_";
  std::string tags = "No", artist = "Yes", album = "Yes", track = "Yes", title = "Yes";
  std::string tagSeparator = " - ";
  std::string id3v2Fallback = "No";
};

struct MetadataCase {
  const char* title;
  std::map<std::string, std::string> files;  // name -> content ("@path" reads a fixture)
  Options options;
  const char* master;
  const char* counter;
  Names expected;
};

Options Dates(const std::string& prefix = "No", const std::string& us = "No",
              const std::string& separator = "_") {
  Options o;
  o.readExif = "Yes";
  o.prefix = prefix;
  o.usDate = us;
  o.exifSeparator = separator;
  return o;
}

Options Songs(const std::string& separator = " - ") {
  Options o;
  o.tags = "Yes";
  o.tagSeparator = separator;
  return o;
}

Options SongsWithFallback() {
  Options o = Songs();
  o.id3v2Fallback = "Yes";
  return o;
}

// An MP3 file whose ID3v1 tag holds the title `title` alone.
std::string Mp3Titled(const std::string& title) {
  std::string tag = "TAG" + title + std::string(30 - title.size(), '\0');
  tag += std::string(30 + 30 + 4 + 30, '\0');
  tag += '\xFF';
  return std::string(64, '\x01') + tag;
}

Options Titles() {
  Options o;
  o.tags = "Yes";
  o.artist = o.album = o.track = "No";
  return o;
}

std::map<std::string, std::string> TwelvePictures(const std::string& first) {
  std::map<std::string, std::string> files{{"01.jpg", first}};
  for (int i = 2; i <= 12; ++i) files[(i < 10 ? "0" : "") + std::to_string(i) + ".jpg"] = "x";
  return files;
}

Names HolidayTail(int from, int to) {
  Names names;
  for (int i = from; i <= to; ++i)
    names.push_back("Holiday" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jpg");
  return names;
}

Names Concat(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const MetadataCase kCases[] = {
    {"date after the master name, day-month-year", TwelvePictures("@exif/intel.jpg"), Dates(),
     "Holiday", "1", Concat({"Holiday12-05-2006_01.jpg"}, HolidayTail(2, 12))},
    {"date before the master name, month-day-year", TwelvePictures("@exif/intel.jpg"),
     Dates("Yes", "Yes"), "Holiday", "1", Concat({"05-12-2006_Holiday01.jpg"}, HolidayTail(2, 12))},
    {"big-endian picture",
     {{"a.jpg", "@exif/motorola.jpg"}, {"b.jpg", "@exif/no_exif.jpg"}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday12-05-2006_1.jpg", "Holiday2.jpg"}},
    {"date ending at byte 4096",
     {{"a.jpg", "@exif/date_near_end.jpg"}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday12-05-2006_1.jpg"}},
    {"no separator",
     {{"a.jpg", "@exif/intel.jpg"}},
     Dates("No", "No", ""),
     "Holiday",
     "1",
     {"Holiday12-05-20061.jpg"}},
    {"truncated picture has no date",
     {{"a.jpg", "@exif/truncated.jpg"}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday1.jpg"}},
    {"date option off",
     {{"a.jpg", "@exif/intel.jpg"}},
     Options(),
     "Holiday",
     "1",
     {"Holiday1.jpg"}},
    {"date beyond 4096 bytes is no date",
     {{"a.jpg", "@exif/date_beyond.jpg"}, {"b.jpg", "x"}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday1.jpg", "Holiday2.jpg"}},
    {"picture cut inside its date lends no blanks to it",
     {{"a.jpg", PictureCutInItsDate()}, {"b.jpg", "@exif/intel.jpg"}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday1.jpg", "Holiday12-05-2006_2.jpg"}},
    {"a description that reads like a date line is not the date",
     {{"a.jpg", PictureDescribed("DateTimeOriginal: 1999:12:31 23:59:59", "2006:05:12 14:30:00")}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday12-05-2006_1.jpg"}},
    {"the description's date is not taken when the picture's own is empty",
     {{"a.jpg", PictureDescribed("DateTimeOriginal: 1999:12:31 23:59:59", std::string(19, '\0'))}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday1.jpg"}},
    {"an all-NUL date is no date",
     {{"a.jpg", PictureDated(std::string(19, '\0'))}, {"b.jpg", "@exif/intel.jpg"}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday1.jpg", "Holiday12-05-2006_2.jpg"}},
    {"a date with a character of two bytes is cut by characters",
     {{"a.jpg", PictureDated("\xC3\xA9"
                             "006:05:12 14:30:0")}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday12-05-\u00E9006_1.jpg"}},
    {"date that climbs folders: its separators become underscores",
     {{"a.jpg", PictureDated("../..:05:12 14:30:00")}, {"b.jpg", "@exif/intel.jpg"}},
     Dates(),
     "Holiday",
     "1",
     {"Holiday_1-_0-.._._1.jpg", "Holiday12-05-2006_2.jpg"}},
    {"all four song fields, no counter",
     {{"a.mp3", "@mp3/id3v11_track7.mp3"}, {"b.mp3", "@mp3/no_tag.mp3"}},
     Songs(),
     "Track",
     "1",
     {"Band - Live - 07 - Song.mp3", "Track1.mp3"}},
    {"stored separator with broken bars",
     {{"a.mp3", "@mp3/id3v11_track7.mp3"}},
     Songs("\u00A6-\u00A6"),
     "Track",
     "1",
     {"Band - Live - 07 - Song.mp3"}},
    {"missing artist takes the counter",
     {{"a.mp3", "@mp3/empty_artist.mp3"}, {"b.mp3", "@mp3/no_tag.mp3"}},
     Songs(),
     "Track",
     "9",
     {"Live - 07 - Song09.mp3", "Track10.mp3"}},
    {"track 12 without a leading zero",
     {{"a.mp3", "@mp3/track12.mp3"}},
     Songs(),
     "Track",
     "1",
     {"Band - Live - 12 - Other Song.mp3"}},
    {"tag option off",
     {{"a.mp3", "@mp3/id3v11_track7.mp3"}, {"b.mp3", "@mp3/no_tag.mp3"}},
     Options(),
     "Track",
     "1",
     {"Track1.mp3", "Track2.mp3"}},
    {"upper-case extension counts as MP3",
     {{"song.MP3", "@mp3/id3v11_track7.mp3"}},
     Songs(),
     "Track",
     "1",
     {"Band - Live - 07 - Song.MP3"}},
    {"file without a tag", {{"a.mp3", "@mp3/no_tag.mp3"}}, Songs(), "Track", "1", {"Track1.mp3"}},
    {"Latin-1 tag text",
     {{"a.mp3", "@mp3/latin1.mp3"}},
     Songs(),
     "Track",
     "1",
     {"Mot\u00F6rhead - Caf\u00E9 \u20AC Live - 01 - Ace of Spades.mp3"}},
    {"a title with a colon and a question mark",
     {{"track02.mp3", Mp3Titled("Second: Song?")}},
     Titles(),
     "Track",
     "1",
     {"Second_ Song_.mp3"}},
    {"titles of one character: the second would get the same name and keeps its own",
     {{"a.mp3", Mp3Titled("?")}, {"b.mp3", Mp3Titled(".")}},
     Titles(),
     "Track",
     "1",
     {"_.mp3", "b.mp3"}},
    {"a date with a separator no name may hold",
     {{"a.jpg", "@exif/intel.jpg"}},
     Dates("Yes", "No", ":"),
     "Holiday",
     "1",
     {"12-05-2006_Holiday1.jpg"}},
    {"title that climbs folders: its separators become underscores",
     {{"a.mp3", "@mp3/unsafe_title.mp3"}, {"b.mp3", "@mp3/no_tag.mp3"}},
     Songs(),
     "Track",
     "1",
     {"Band - Live - 04 - .._.._etc_passwd.mp3", "Track1.mp3"}},
    {"picture while songs are on, song file while dates are on",
     {{"a.jpg", "@exif/intel.jpg"}, {"b.mp3", "@mp3/id3v11_track7.mp3"}},
     [] {
       Options o = Songs();
       o.readExif = "Yes";
       return o;
     }(),
     "Mix",
     "1",
     {"Mix12-05-2006_1.jpg", "Band - Live - 07 - Song.mp3"}},
    {"ID3v2 fallback: 2.3 in UTF-16, 2.4 in UTF-8, 2.2 in Latin-1",
     {{"a.mp3", "@mp3/v23_utf16.mp3"},
      {"b.mp3", "@mp3/v24_utf8.mp3"},
      {"c.mp3", "@mp3/v22_latin1.mp3"}},
     SongsWithFallback(),
     "Track",
     "1",
     {"Mot\u00F6rhead - No Sleep - 07 - Ace of Spades.mp3",
      "Sigur R\u00F3s - Takk - 03 - Gl\u00F3s\u00F3li.mp3", "Band - Live - 12 - Old Song.mp3"}},
    {"ID3v2 fallback off: files with only ID3v2 tags get counter names",
     {{"a.mp3", "@mp3/v23_utf16.mp3"}, {"b.mp3", "@mp3/v24_utf8.mp3"}},
     Songs(),
     "Track",
     "1",
     {"Track1.mp3", "Track2.mp3"}},
    {"ID3v2 fallback: an ID3v1 tag wins over the ID3v2 tag of the same file",
     {{"a.mp3", "@mp3/both_tags.mp3"}},
     SongsWithFallback(),
     "Track",
     "1",
     {"Band - Live - 07 - Song.mp3"}},
    {"ID3v2 fallback: empty fields as in ID3v1, an empty tag is no tag",
     {{"a.mp3", "@mp3/v23_title_only.mp3"}, {"b.mp3", "@mp3/v23_empty.mp3"}},
     SongsWithFallback(),
     "Track",
     "1",
     {"00 - Only Title1.mp3", "Track2.mp3"}},
    {"ID3v2 fallback: long title cut to 30 characters, a track no ID3v1 tag holds is none",
     {{"a.mp3", "@mp3/v24_long_title.mp3"}},
     SongsWithFallback(),
     "Track",
     "1",
     {"Band - Live - 00 - " +
      [] {
        std::string e;
        for (int i = 0; i < 30; ++i) e += "\u00E9";
        return e;
      }() +
      ".mp3"}},
    {"ID3v2 fallback: unsynchronised tag, tag behind leading junk, tag with a footer",
     {{"a.mp3", "@mp3/v23_unsync.mp3"},
      {"b.mp3", "@mp3/v23_junk_before.mp3"},
      {"c.mp3", "@mp3/v24_footer.mp3"}},
     SongsWithFallback(),
     "Track",
     "1",
     {"Band - Live - 05 - Ma\u00FF\u00E0 Song.mp3", "Band - Live - 02 - Behind Junk.mp3",
      "Band - Live - 04 - With Footer.mp3"}},
    {"ID3v2 fallback: compressed frame, size beyond the file, 100 MB frame are no tag",
     {{"a.mp3", "@mp3/v23_compressed.mp3"},
      {"b.mp3", "@mp3/v23_size_beyond_file.mp3"},
      {"c.mp3", "@mp3/v23_huge_frame.mp3"}},
     SongsWithFallback(),
     "Track",
     "1",
     {"Track1.mp3", "Track2.mp3", "Track3.mp3"}},
};

class MetadataNamePartsTest : public EngineTest,
                              public ::testing::WithParamInterface<MetadataCase> {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < helpText.size(); ++i)
      form.controls.txtHelpMP3Text[i] = &helpText[i];
  }
  std::array<vb::TextBox, 4> helpText{
      vb::TextBox{form, "txtHelpMP3Text"}, vb::TextBox{form, "txtHelpMP3Text"},
      vb::TextBox{form, "txtHelpMP3Text"}, vb::TextBox{form, "txtHelpMP3Text"}};
};

TEST_P(MetadataNamePartsTest, PreviewShowsTheNewNames) {
  const MetadataCase& c = GetParam();
  for (const auto& [name, content] : c.files) {
    sandbox.MakeFile("music\\" + name,
                     content.starts_with("@") ? Fixture(content.substr(1)) : content);
  }
  AppSettings& s = form.settings;
  s.ReadExifData = c.options.readExif;
  s.ExifPrefix = c.options.prefix;
  s.ExifUSDate = c.options.usDate;
  s.ExifSeparChar = c.options.exifSeparator;
  s.MP3IDV1Tag = c.options.tags;
  s.MP3Artist = c.options.artist;
  s.MP3Album = c.options.album;
  s.MP3Track = c.options.track;
  s.MP3Title = c.options.title;
  s.ID3V1SeparChar = c.options.tagSeparator;
  s.MP3IDV2Fallback = c.options.id3v2Fallback;
  form.Open("c:\\music");
  form.txtMasterName.SetText(c.master);
  form.txtCounter.SetText(c.counter);

  Preview();

  EXPECT_EQ(form.NewNames(), c.expected) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Table, MetadataNamePartsTest, ::testing::ValuesIn(kCases),
                         corvane_test::CaseName());

TEST_F(EngineTest, OneTagControlServesThePassAndIsReleased) {
  const int64_t before = win::LiveObjectCount();
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
    sandbox.MakeFile(std::string("music\\") + name, Fixture("mp3/id3v11_track7.mp3"));
  }
  form.settings.MP3IDV1Tag = "Yes";
  form.settings.MP3Title = "Yes";
  form.Open("c:\\music");
  form.txtMasterName.SetText("Track");
  Preview();
  // The first file takes the song's name; the others, which would get the same, keep theirs.
  EXPECT_EQ(form.NewNames(), (Names{"Song.mp3", "b.mp3", "c.mp3"}));
  EXPECT_EQ(win::LiveObjectCount(), before + 1);
  form.controls.PanthersMp3TagOCX1.Reset();
  EXPECT_EQ(win::LiveObjectCount(), before);
}

// exif.ini is read once when a pass starts: an edit made between two previews counts from the
// next one, here a translation of the picture's date.
TEST_F(EngineTest, EditedExifIniCountsFromTheNextPreview) {
  win::SetAppPath("c:\\prog");
  sandbox.MakeFile("music\\a.jpg", Fixture("exif/intel.jpg"));
  const auto translate = [this](const std::string& date) {
    sandbox.MakeFile("prog\\exif.ini", "[DateTimeOriginal]\n2006:05:12 14:30:00=" + date + "\n");
  };
  translate("2001:02:03 04:05:06");
  form.settings.ReadExifData = "Yes";
  form.settings.ExifSeparChar = "_";
  form.Open("c:\\music");
  form.txtMasterName.SetText("Holiday");
  form.txtCounter.SetText("1");
  Preview();
  EXPECT_EQ(form.NewNames(), (Names{"Holiday03-02-2001_1.jpg"}));
  AnswerCancel();
  translate("1999:12:31 23:59:59");
  form.txtCounter.SetText("1");
  Preview();
  EXPECT_EQ(form.NewNames(), (Names{"Holiday31-12-1999_1.jpg"}));
  win::SetAppPath("");
}

TEST(NamePartOf, EachCharacterNoNameMayHoldBecomesAnUnderscore) {
  const struct {
    const char* text;
    const char* part;
  } cases[] = {
      {"", ""},
      {"Band", "Band"},
      {"12-05-2006", "12-05-2006"},
      {"Mot\u00F6rhead", "Mot\u00F6rhead"},
      {"AC-DC ", "AC-DC "},
      {"x..y", "x..y"},
      {"Second: Song?", "Second_ Song_"},
      {"a/b\\c", "a_b_c"},
      {"../../etc", ".._.._etc"},
      {"a\tb\r\n", "a_b__"},
      {"<a>*\"|", "_a____"},
      {"a\x7F", "a_"},
      {"a\u0085b", "a_b"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::NamePartOf(c.text), c.part) << c.text;
}

}  // namespace
}  // namespace engine_test
