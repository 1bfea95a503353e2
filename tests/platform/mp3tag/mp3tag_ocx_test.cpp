// The tag control the way the engine reaches it: created by programmatic identifier, the file
// path set and the fields read late-bound by dispatch identifier, every reference released.
#include "platform/mp3tag/mp3tag_ocx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/live_objects.h"
#include "platform/files/files.h"

namespace {

using namespace win;
namespace fs = std::filesystem;

class Mp3TagOcxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("mp3tag-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "music");
    fs::create_directories(root_.string() + "-win");
    SetDriveTable("c:=" + root_.string() + ";c:\\windows=" + root_.string() + "-win");
    const char* data = std::getenv("CORVANE_TEST_DATA");
    for (const auto& entry : fs::directory_iterator(fs::path(data ? data : "tests/data") / "mp3")) {
      fs::copy_file(entry.path(), root_ / "music" / entry.path().filename());
    }
    RegisterPanthersMp3TagOCX();
    before_ = LiveObjectCount();
    ASSERT_EQ(CoCreateInstanceByProgId(kMp3TagProgId, IID_IDispatch, control_.PutVoid()), S_OK);
  }
  void TearDown() override {
    control_.Reset();
    EXPECT_EQ(LiveObjectCount(), before_);
    SetDriveTable("");
    fs::remove_all(root_);
    fs::remove_all(root_.string() + "-win");
  }

  void Open(const std::string& winPath) {
    VARIANT path = MakeVariantText(winPath);
    ASSERT_EQ(DispatchPut(control_.Get(), DISPID_MP3_FILEPATH, path), S_OK);
    VariantClear(&path);
  }
  std::string Text(DISPID id) {
    VARIANT v;
    EXPECT_EQ(DispatchGet(control_.Get(), id, &v), S_OK);
    EXPECT_EQ(v.vt, VT_BSTR);
    std::string text = BstrToString(v.bstrVal);
    VariantClear(&v);
    return text;
  }
  int16_t HasTag() {
    VARIANT v;
    EXPECT_EQ(DispatchGet(control_.Get(), DISPID_MP3_HASTAG, &v), S_OK);
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_I2), S_OK);
    return v.iVal;
  }
  int Track() {
    VARIANT v;
    EXPECT_EQ(DispatchGet(control_.Get(), DISPID_MP3_TRACK, &v), S_OK);
    int32_t n = -1;
    EXPECT_TRUE(VariantToI4(v, n));
    return n;
  }

  fs::path root_;
  int64_t before_ = 0;
  ComPtr<IDispatch> control_;
};

TEST_F(Mp3TagOcxTest, FieldsOfAnId3v11Tag) {
  Open("c:\\music\\id3v11_track7.mp3");
  EXPECT_EQ(HasTag(), -1);
  EXPECT_EQ(Text(DISPID_MP3_ARTIST), "Band");
  EXPECT_EQ(Text(DISPID_MP3_ALBUM), "Live");
  EXPECT_EQ(Text(DISPID_MP3_TITLE), "Song");
  EXPECT_EQ(Track(), 7);
}

TEST_F(Mp3TagOcxTest, Latin1TextComesBackAsUtf8) {
  Open("C:\\MUSIC\\latin1.mp3");
  EXPECT_EQ(Text(DISPID_MP3_ARTIST), "Mot\xC3\xB6rhead");
  EXPECT_EQ(Text(DISPID_MP3_ALBUM), "Caf\xC3\xA9 \xE2\x82\xAC Live");
}

TEST_F(Mp3TagOcxTest, EachNewFileReplacesTheLastTag) {
  Open("c:\\music\\track12.mp3");
  EXPECT_EQ(Track(), 12);
  for (const char* path :
       {"c:\\music\\no_tag.mp3", "c:\\music\\missing.mp3", "c:\\music", "c:\\music\\short.mp3"}) {
    SCOPED_TRACE(path);
    Open(path);
    EXPECT_EQ(HasTag(), 0);
    EXPECT_EQ(Text(DISPID_MP3_ARTIST), "");
    EXPECT_EQ(Track(), 0);
  }
}

TEST_F(Mp3TagOcxTest, TheMembersWithTheirAccess) {
  VARIANT v;
  EXPECT_EQ(DispatchGet(control_.Get(), DISPID_MP3_FILEPATH, &v), DISP_E_MEMBERNOTFOUND);
  VARIANT text = MakeVariantText("x");
  EXPECT_EQ(DispatchPut(control_.Get(), DISPID_MP3_ARTIST, text), DISP_E_MEMBERNOTFOUND);
  VariantClear(&text);
  EXPECT_EQ(DispatchGet(control_.Get(), 0x68030025, &v), DISP_E_MEMBERNOTFOUND);
  for (DISPID id : {DISPID_MP3_HASTAG, DISPID_MP3_ARTIST, DISPID_MP3_ALBUM, DISPID_MP3_TRACK,
                    DISPID_MP3_TITLE}) {
    EXPECT_EQ(DispatchGet(control_.Get(), id, &v), S_OK) << std::hex << id;
    VariantClear(&v);
  }
  DISPID id = 0;
  EXPECT_EQ(DispatchGetIdOfName(control_.Get(), "artist", &id), S_OK);
  EXPECT_EQ(id, DISPID_MP3_ARTIST);
}

// A frame of `size` text bytes in an ID3v2.3 tag.
std::string Frame23(const std::string& name, const std::string& text) {
  const std::size_t size = text.size() + 1;
  std::string frame = name;
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(char((size >> shift) & 0xFF));
  return frame + std::string(3, '\0') + text;
}

std::string Tag23(const std::string& frames) {
  std::string tag = "ID3\x03" + std::string(2, '\0');
  for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(char((frames.size() >> shift) & 0x7F));
  return tag + frames;
}

TEST_F(Mp3TagOcxTest, Id3v2OnlyWhenTheFallbackIsOnAndTheFileHasNoId3v1Tag) {
  fs::copy_file(root_ / "music" / "v23_utf16.mp3", root_ / "music" / "copy.mp3");
  Open("c:\\music\\copy.mp3");
  EXPECT_EQ(HasTag(), 0);  // off when created

  VARIANT on = MakeVariantBool(true);
  ASSERT_EQ(DispatchPut(control_.Get(), DISPID_MP3_ID3V2FALLBACK, on), S_OK);
  VARIANT v;
  ASSERT_EQ(DispatchGet(control_.Get(), DISPID_MP3_ID3V2FALLBACK, &v), S_OK);
  EXPECT_EQ(v.boolVal, VARIANT_TRUE);
  Open("c:\\music\\copy.mp3");
  EXPECT_EQ(HasTag(), -1);
  EXPECT_EQ(Text(DISPID_MP3_ARTIST), "Mot\xC3\xB6rhead");
  EXPECT_EQ(Track(), 7);
  Open("c:\\music\\both_tags.mp3");
  EXPECT_EQ(Text(DISPID_MP3_ARTIST), "Band");
  EXPECT_EQ(Track(), 7);
}

// Only the first mebibyte of a tag is read: a title before a large picture frame is found, one
// behind it is not, and the tag then counts as absent.
TEST_F(Mp3TagOcxTest, Id3v2ReadsOnlyTheFirstMebibyteOfATag) {
  const std::string picture = Frame23("APIC", std::string(1536 * 1024, 'p'));
  const std::string title = Frame23("TIT2", "Before The Picture");
  for (const auto& [name, frames, expected] :
       {std::tuple{"title_first.mp3", title + picture, "Before The Picture"},
        std::tuple{"picture_first.mp3", picture + title, ""}}) {
    SCOPED_TRACE(name);
    std::ofstream(root_ / "music" / name, std::ios::binary)
        << Tag23(frames) << std::string(400, 'a');
    VARIANT on = MakeVariantBool(true);
    ASSERT_EQ(DispatchPut(control_.Get(), DISPID_MP3_ID3V2FALLBACK, on), S_OK);
    Open(std::string("c:\\music\\") + name);
    EXPECT_EQ(Text(DISPID_MP3_TITLE), expected);
    EXPECT_EQ(HasTag(), *expected ? -1 : 0);
  }
}

TEST_F(Mp3TagOcxTest, PathThatIsNoTextIsAMismatch) {
  VARIANT object = MakeVariantDispatch(control_.Get());
  EXPECT_EQ(DispatchPut(control_.Get(), DISPID_MP3_FILEPATH, object), DISP_E_TYPEMISMATCH);
  VariantClear(&object);
}

}  // namespace
