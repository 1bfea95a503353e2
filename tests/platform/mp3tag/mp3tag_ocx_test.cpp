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

TEST_F(Mp3TagOcxTest, OnlyTheSixMembersWithTheirAccess) {
  VARIANT v;
  EXPECT_EQ(DispatchGet(control_.Get(), DISPID_MP3_FILEPATH, &v), DISP_E_MEMBERNOTFOUND);
  VARIANT text = MakeVariantText("x");
  EXPECT_EQ(DispatchPut(control_.Get(), DISPID_MP3_ARTIST, text), DISP_E_MEMBERNOTFOUND);
  VariantClear(&text);
  EXPECT_EQ(DispatchGet(control_.Get(), 0x68030024, &v), DISP_E_MEMBERNOTFOUND);
  for (DISPID id : {DISPID_MP3_HASTAG, DISPID_MP3_ARTIST, DISPID_MP3_ALBUM, DISPID_MP3_TRACK,
                    DISPID_MP3_TITLE}) {
    EXPECT_EQ(DispatchGet(control_.Get(), id, &v), S_OK) << std::hex << id;
    VariantClear(&v);
  }
  DISPID id = 0;
  EXPECT_EQ(DispatchGetIdOfName(control_.Get(), "artist", &id), S_OK);
  EXPECT_EQ(id, DISPID_MP3_ARTIST);
}

TEST_F(Mp3TagOcxTest, PathThatIsNoTextIsAMismatch) {
  VARIANT object = MakeVariantDispatch(control_.Get());
  EXPECT_EQ(DispatchPut(control_.Get(), DISPID_MP3_FILEPATH, object), DISP_E_TYPEMISMATCH);
  VariantClear(&object);
}

}  // namespace
