#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/files.h"
#include "platform/profile/profile.h"
#include "tests/test_data.h"

namespace fs = std::filesystem;

namespace {

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/profile-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "-win");
    fs::create_directories(root_ + "/cfg");
    win::SetDriveTable("c:=" + root_ + ";c:\\windows=" + root_ + "-win");
  }
  void TearDown() override {
    win::InjectProfileWriteFault(0);
    win::SetDriveTable("");
    fs::remove_all(root_);
    fs::remove_all(root_ + "-win");
  }
  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
  static void Put(const std::string& host, const std::string& bytes) {
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::size_t EntriesIn(const std::string& rel) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(Host(rel)), {}));
  }
  std::string root_;
};

constexpr const char* kFile = "c:\\cfg\\settings.ini";

TEST_F(ProfileFileTest, WriteCreatesFileAndReadReturnsValue) {
  ASSERT_TRUE(win::WritePrivateProfileStringA("Settings", "DoBackup:", "Yes", kFile));
  ASSERT_TRUE(win::WritePrivateProfileStringA("Corvane v5.5", "Path:", "c:\\photos", kFile));
  EXPECT_EQ(corvane_test::ReadAll(Host("cfg/settings.ini")),
            "[Settings]\nDoBackup:=Yes\n[Corvane v5.5]\nPath:=c:\\photos\n");
  char buffer[300];
  EXPECT_EQ(win::GetPrivateProfileStringA("settings", "doBACKUP:", "", buffer, 300, kFile), 3u);
  EXPECT_STREQ(buffer, "Yes");
  EXPECT_EQ(win::ReadProfileString("C:\\CFG\\Settings.ini", "Corvane v5.5", "Path:", ""),
            "c:\\photos");
}

TEST_F(ProfileFileTest, MissingFileGivesDefaultAndBufferIsCut) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "k", "default", buffer, 4, kFile), 3u);
  EXPECT_STREQ(buffer, "def");
  EXPECT_EQ(win::ReadProfileString("c:\\nowhere\\x.ini", "S", "k", "d"), "d");
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "k", "d", nullptr, 10, kFile), 0u);
}

TEST_F(ProfileFileTest, ChangeOnDiskIsSeenByNextRead) {
  Put(Host("cfg/settings.ini"), "[S]\nk=aaa\n");
  EXPECT_EQ(win::ReadProfileString(kFile, "S", "k", ""), "aaa");
  Put(Host("cfg/settings.ini"), "[S]\nk=bbb\n");  // same size, same second
  EXPECT_EQ(win::ReadProfileString(kFile, "S", "k", ""), "bbb");
}

TEST_F(ProfileFileTest, ReplaceKeepsEveryOtherByte) {
  const std::string before = "; mine\r\n[Settings]\r\nDoBackup:=No\r\nx=\xA6\r\n\r\n[Other]\r\ny=1";
  Put(Host("cfg/settings.ini"), before);
  ASSERT_TRUE(win::WritePrivateProfileStringA("SETTINGS", "dobackup:", "Yes", kFile));
  EXPECT_EQ(corvane_test::ReadAll(Host("cfg/settings.ini")),
            "; mine\r\n[Settings]\r\nDoBackup:=Yes\r\nx=\xA6\r\n\r\n[Other]\r\ny=1");
}

TEST_F(ProfileFileTest, FailedWriteLeavesOldFileAndNoTemporary) {
  Put(Host("cfg/settings.ini"), "[S]\nk=old\n");
  win::InjectProfileWriteFault(ENOSPC);
  EXPECT_FALSE(win::WritePrivateProfileStringA("S", "k", std::string(5000, 'n').c_str(), kFile));
  EXPECT_EQ(corvane_test::ReadAll(Host("cfg/settings.ini")), "[S]\nk=old\n");
  EXPECT_EQ(EntriesIn("cfg"), 1u);
  EXPECT_TRUE(win::WritePrivateProfileStringA("S", "k", "new", kFile));
  EXPECT_EQ(corvane_test::ReadAll(Host("cfg/settings.ini")), "[S]\nk=new\n");
}

TEST_F(ProfileFileTest, WriteFailsWithoutTouchingAnything) {
  EXPECT_FALSE(win::WritePrivateProfileStringA("S", "k", "v", "c:\\missing\\settings.ini"));
  EXPECT_FALSE(fs::exists(Host("missing")));
  fs::create_directories(Host("cfg/folder.ini"));
  EXPECT_FALSE(win::WritePrivateProfileStringA("S", "k", "v", "c:\\cfg\\folder.ini"));
  EXPECT_TRUE(fs::is_directory(Host("cfg/folder.ini")));
  EXPECT_EQ(EntriesIn("cfg"), 1u);
  EXPECT_FALSE(win::WritePrivateProfileStringA("S", "k", "v\nk2=x", kFile));
  EXPECT_FALSE(fs::exists(Host("cfg/settings.ini")));
}

TEST_F(ProfileFileTest, RemovalOnMissingFileCreatesNothing) {
  EXPECT_TRUE(win::WritePrivateProfileStringA("S", "k", nullptr, kFile));
  EXPECT_TRUE(win::WritePrivateProfileStringA("S", nullptr, nullptr, kFile));
  EXPECT_FALSE(fs::exists(Host("cfg/settings.ini")));
}

TEST_F(ProfileFileTest, UnchangedValueDoesNotRewriteTheFile) {
  Put(Host("cfg/settings.ini"), "[S]\nk=v\n");
  struct stat before, after;
  ASSERT_EQ(::stat(Host("cfg/settings.ini").c_str(), &before), 0);
  ASSERT_TRUE(win::WritePrivateProfileStringA("S", "k", "v", kFile));
  ASSERT_EQ(::stat(Host("cfg/settings.ini").c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(ProfileFileTest, RewriteKeepsModeAndLink) {
  fs::create_directories(Host("real"));
  Put(Host("real/settings.ini"), "[S]\nk=1\n");
  ::chmod(Host("real/settings.ini").c_str(), 0640);
  fs::create_symlink(Host("real/settings.ini"), Host("cfg/settings.ini"));
  ASSERT_TRUE(win::WritePrivateProfileStringA("S", "k", "2", kFile));
  EXPECT_TRUE(fs::is_symlink(Host("cfg/settings.ini")));
  EXPECT_EQ(corvane_test::ReadAll(Host("real/settings.ini")), "[S]\nk=2\n");
  struct stat st;
  ASSERT_EQ(::stat(Host("real/settings.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ProfileFileTest, BareNameLivesInWindowsFolder) {
  ASSERT_TRUE(win::WritePrivateProfileStringA("S", "k", "v", "corvane-test.ini"));
  EXPECT_EQ(corvane_test::ReadAll(root_ + "-win/corvane-test.ini"), "[S]\nk=v\n");
  EXPECT_EQ(win::ReadProfileString("c:\\windows\\corvane-test.ini", "S", "k", ""), "v");
}

TEST_F(ProfileFileTest, NullSectionOrKeyListsNames) {
  Put(Host("cfg/settings.ini"), "[A]\nx=1\ny=2\n[B]\n");
  char buffer[16];
  uint32_t n = win::GetPrivateProfileStringA(nullptr, nullptr, "", buffer, 16, kFile);
  EXPECT_EQ(std::string(buffer, n + 1), std::string("A\0B\0\0", 5));
  n = win::GetPrivateProfileStringA("a", nullptr, "", buffer, 16, kFile);
  EXPECT_EQ(std::string(buffer, n + 1), std::string("x\0y\0\0", 5));
  // A list that does not fit is cut and still ends in two NULs.
  n = win::GetPrivateProfileStringA("a", nullptr, "", buffer, 3, kFile);
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(std::string(buffer, 3), std::string("x\0\0", 3));
  n = win::GetPrivateProfileStringA("a", nullptr, "", buffer, 4, kFile);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(std::string(buffer, 4), std::string("x\0\0\0", 4));
  n = win::GetPrivateProfileStringA(nullptr, nullptr, "", buffer, 2, kFile);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

}  // namespace

// Reads keep the parsed file between calls; each change below moves the changed entry's time to
// one of its own, so that the test does not depend on how coarse the host clock is.
class ProfileReadCacheTest : public ProfileFileTest {
 protected:
  void SetUp() override {
    ProfileFileTest::SetUp();
    win::SetCacheSettleTime(0);
  }
  void TearDown() override {
    win::SetCacheSettleTime(3000);
    ProfileFileTest::TearDown();
  }
  void Stamp(const std::string& rel) {
    static long second = 2'000'000;
    const timespec times[2] = {{second, 0}, {second, 0}};
    ++second;
    ASSERT_EQ(::utimensat(AT_FDCWD, Host(rel).c_str(), times, 0), 0) << rel;
  }
  void Change(const std::string& bytes) {
    Put(Host("cfg/exif.ini"), bytes);
    Stamp("cfg/exif.ini");
    Stamp("cfg");
  }
  static std::string Flash() {
    return win::ReadProfileString("c:\\cfg\\exif.ini", "Flash", "1", "default");
  }
};

TEST_F(ProfileReadCacheTest, SeesExifIniCreatedChangedAndRemovedBetweenReads) {
  EXPECT_EQ(Flash(), "default");
  EXPECT_EQ(Flash(), "default");
  Change("[Flash]\n1=Fired\n");
  EXPECT_EQ(Flash(), "Fired");
  EXPECT_EQ(Flash(), "Fired");
  Change("[Flash]\n1=Blank\n");
  EXPECT_EQ(Flash(), "Blank");
  ASSERT_EQ(::unlink(Host("cfg/exif.ini").c_str()), 0);
  Stamp("cfg");
  EXPECT_EQ(Flash(), "default");
}

TEST_F(ProfileReadCacheTest, SeesItsOwnWritesAtOnce) {
  ASSERT_TRUE(win::WritePrivateProfileStringA("Flash", "1", "Fired", "c:\\cfg\\exif.ini"));
  Stamp("cfg/exif.ini");
  EXPECT_EQ(Flash(), "Fired");
  ASSERT_TRUE(win::WritePrivateProfileStringA("Flash", "1", "Blank", "c:\\cfg\\exif.ini"));
  EXPECT_EQ(Flash(), "Blank");
}
