#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/files/files_internal.h"
#include "tests/platform/files/sandbox.h"

namespace {

// Kept reads with no settle time, so that a read right after a change may be kept. Each change
// then moves the changed entry's modification time to a time of its own, so that the change
// shows in the stamps however coarse the host clock is.
class CachedReadTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    win::SetCacheSettleTime(0);
    MakeDir("prog");
  }
  void TearDown() override {
    win::SetCacheSettleTime(3000);
    Sandbox::TearDown();
  }
  // Marks `rel` (a file or a folder) as changed at a time no earlier stamp had.
  void Touch(const std::string& rel) {
    static long stamp = 1'000'000;
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ++stamp;
    ASSERT_EQ(utimensat(AT_FDCWD, Host(rel).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << rel;
  }
  void Write(const std::string& rel, const std::string& text) {
    MakeFile(rel, text);
    Touch(rel);
    Touch(rel.substr(0, rel.find_last_of('/')));
  }
  void Remove(const std::string& rel) {
    ASSERT_EQ(std::remove(Host(rel).c_str()), 0) << rel;
    Touch(rel.substr(0, rel.find_last_of('/')));
  }
  // The text read through the cache, or "missing".
  static std::string Read(const std::string& winPath) {
    std::string bytes;
    return win::ReadFileBytesCached(winPath, bytes) ? bytes : "missing";
  }
};

TEST_F(CachedReadTest, SeesTheFileWrittenCreatedAndRemoved) {
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "missing");
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "missing");
  Write("prog/exif.ini", "one");
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "one");
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "one");
  Write("prog/exif.ini", "two");  // same size, written in place
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "two");
  Remove("prog/exif.ini");
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "missing");
}

TEST_F(CachedReadTest, SeesAFileCreatedInAnotherCaseAfterCaching) {
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "missing");
  Write("prog/EXIF.INI", "upper");
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "upper");
  // The exact spelling, once there, is the one the path names.
  Write("prog/exif.ini", "exact");
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "exact");
  EXPECT_EQ(Read("c:\\prog\\EXIF.INI"), "upper");
}

TEST_F(CachedReadTest, SeesTheFolderRenamedOrReplacedUnderTheCache) {
  Write("prog/exif.ini", "first");
  Touch("prog");
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "first");
  ASSERT_EQ(rename(Host("prog").c_str(), Host("old").c_str()), 0);
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "missing");
  EXPECT_EQ(Read("c:\\old\\exif.ini"), "first");
  // A new folder at the same path, with a file of the same size and times, is another folder.
  MakeDir("prog");
  MakeFile("prog/exif.ini", "other");
  const timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, Host("prog/exif.ini").c_str(), times, 0), 0);
  EXPECT_EQ(Read("c:\\prog\\exif.ini"), "other");
  // A folder matched without regard to case loses to one created in the written case.
  Write("old/exif.ini", "moved");
  EXPECT_EQ(Read("c:\\OLD\\exif.ini"), "moved");
  MakeDir("OLD");
  Touch("");
  Write("OLD/exif.ini", "exact");
  EXPECT_EQ(Read("c:\\OLD\\exif.ini"), "exact");
}

TEST_F(CachedReadTest, FollowsTheDriveTableAndTheRememberedSpelling) {
  MakeDir("Conf");
  MakeDir("CONF");
  Write("Conf/a.ini", "title");
  Write("CONF/a.ini", "upper");
  win::RememberSpelling("c:\\CONF");
  EXPECT_EQ(Read("c:\\conf\\a.ini"), "upper");
  win::RememberSpelling("c:\\Conf");
  EXPECT_EQ(Read("c:\\conf\\a.ini"), "title");
  win::SetDriveTable("c:=" + Host("CONF") + ";c:\\windows=" + windows_);
  EXPECT_EQ(Read("c:\\a.ini"), "upper");
  win::SetDriveTable("c:=" + Host("Conf") + ";c:\\windows=" + windows_);
  EXPECT_EQ(Read("c:\\a.ini"), "title");
  win::detail::ClearSpellings();
}

TEST_F(CachedReadTest, KeepsTheFirstBytesAskedFor) {
  Write("prog/data.bin", "0123456789");
  std::string bytes;
  ASSERT_TRUE(win::ReadFileBytesCached("c:\\prog\\data.bin", bytes, 4));
  EXPECT_EQ(bytes, "0123");
  ASSERT_TRUE(win::ReadFileBytesCached("c:\\prog\\data.bin", bytes));
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_FALSE(win::ReadFileBytesCached("c:\\prog", bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
