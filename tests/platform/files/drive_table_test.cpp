#include <cstdlib>
#include <string>
#include <vector>

#include <sstream>

#include "platform/files/files_internal.h"
#include "tests/platform/files/sandbox.h"

namespace {

using Mounts = std::vector<std::pair<std::string, std::string>>;

Mounts TableOf(const std::string& table) {
  win::SetDriveTable(table);
  Mounts out;
  for (const win::DriveMount& m : win::DriveTable()) out.emplace_back(m.winPrefix, m.hostPath);
  return out;
}

class DriveTableTest : public Sandbox {};

TEST_F(DriveTableTest, ParsesTheTableText) {
  const struct {
    const char* table;
    Mounts mounts;
  } cases[] = {
      {"c:=/tmp/t1;c:\\windows=/tmp/t1-win;d:=/tmp/t2",
       {{"c:\\windows", "/tmp/t1-win"}, {"c:", "/tmp/t1"}, {"d:", "/tmp/t2"}}},
      {" C:\\ = /tmp/a// ; D:/Media/=/tmp//b/ ", {{"c:", "/tmp/a"}, {"d:\\media", "/tmp/b"}}},
      {"c:=/tmp/a;c:=/tmp/b", {{"c:", "/tmp/b"}}},
      {"x=/a;c:=relative;=/a;1:=/a;e:=;f:=/f", {{"f:", "/f"}}},
      {"c:\\a\\..\\b=/x;c:=/", {{"c:", "/"}}},
      {";;", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TableOf(c.table), c.mounts) << c.table;
}

TEST_F(DriveTableTest, EnvironmentReplacesTheTable) {
  const char* old = std::getenv("CORVANE_DRIVES");
  const std::string saved = old ? old : "";
  setenv("CORVANE_DRIVES", ("c:=" + c_ + ";e:=" + root_).c_str(), 1);
  EXPECT_EQ(TableOf(""), (Mounts{{"c:", c_}, {"e:", root_}}));
  EXPECT_EQ(win::DriveList(), (std::vector<std::string>{"c:", "e:"}));
  if (old) {
    setenv("CORVANE_DRIVES", saved.c_str(), 1);
  } else {
    unsetenv("CORVANE_DRIVES");
  }
}

TEST_F(DriveTableTest, DefaultsPutTheWindowsFolderUnderTheDataFolder) {
  const char* old = std::getenv("CORVANE_DRIVES");
  const std::string saved = old ? old : "";
  unsetenv("CORVANE_DRIVES");
  win::SetDriveTable("");
  const std::vector<win::DriveMount> table = win::DriveTable();
  if (old) setenv("CORVANE_DRIVES", saved.c_str(), 1);
  win::SetDriveTable("c:=" + c_);
  ASSERT_GE(table.size(), 2u);
  EXPECT_EQ(table[0].winPrefix, "c:\\windows");
  EXPECT_EQ(table[0].hostPath, data_ + "/corvane/windows");
  EXPECT_EQ(table[1].winPrefix, "c:");
  EXPECT_EQ(table[1].hostPath, "/");
  for (size_t i = 2; i < table.size(); ++i) {
    EXPECT_EQ(table[i].winPrefix, std::string(1, static_cast<char>('d' + i - 2)) + ":");
  }
}

TEST_F(DriveTableTest, ListsDrivesInLetterOrderWithReadiness) {
  MakeDir("stick");
  win::SetDriveTable("e:=" + root_ + "/missing;d:=" + Host("stick") + ";c:=" + c_ +
                     ";c:\\windows=" + windows_);
  EXPECT_EQ(win::DriveList(), (std::vector<std::string>{"c:", "d:", "e:"}));
  const struct {
    const char* drive;
    bool ready;
  } cases[] = {{"c:", true},  {"C:", true},  {"d", true}, {"d:\\", true}, {"d: [stick]", true},
               {"e:", false}, {"f:", false}, {"", false}, {"1:", false},  {"dd", false}};
  for (const auto& c : cases) EXPECT_EQ(win::DriveReady(c.drive), c.ready) << c.drive;
  EXPECT_EQ(win::DriveLabel("d:"), "stick");
  EXPECT_EQ(win::DriveLabel("c:"), "c");
}

TEST_F(DriveTableTest, OperationsOnADriveThatIsNotReadyFail) {
  win::SetDriveTable("c:=" + c_ + ";e:=" + root_ + "/missing");
  EXPECT_EQ(win::CreateFolder("e:\\x").error, win::FileError::NotReady);
  EXPECT_EQ(win::CopyFile("c:\\nothing", "e:\\x").error, win::FileError::NotFound);
  EXPECT_FALSE(win::FileSearch("e:\\").Started());
  EXPECT_FALSE(win::FolderExists("e:\\"));
  EXPECT_EQ(win::GetAttributes("e:\\x"), win::INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(win::DriveReady("e:"));
}

TEST_F(DriveTableTest, UnreadableRootIsNotReady) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  MakeDir("locked");
  chmod(Host("locked").c_str(), 0);
  win::SetDriveTable("c:=" + c_ + ";d:=" + Host("locked"));
  EXPECT_FALSE(win::DriveReady("d:"));
  EXPECT_TRUE(win::DriveReady("c:"));
}

TEST_F(DriveTableTest, LongestMountPrefixWins) {
  win::SetDriveTable("c:=" + c_ + ";c:\\windows=" + windows_ + ";c:\\windows\\temp=" + root_ +
                     "/t");
  std::string host;
  ASSERT_TRUE(win::ResolvePath("c:\\WINDOWS\\Temp\\corvane", host));
  EXPECT_EQ(host, root_ + "/t/corvane");
  ASSERT_TRUE(win::ResolvePath("c:\\windows\\system", host));
  EXPECT_EQ(host, windows_ + "/system");
  ASSERT_TRUE(win::ResolvePath("c:\\windowsx", host));
  EXPECT_EQ(host, c_ + "/windowsx");
}

TEST(MediaDrivesTest, MountPointsUnderTheMediaFoldersInNameOrder) {
  std::istringstream mountinfo(
      "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "40 22 8:17 / /media/ann/ZEBRA rw - vfat /dev/sdb1 rw\n"
      "41 22 8:33 / /run/media/ann/Apple\\040Disk rw - vfat /dev/sdc1 rw\n"
      "42 22 8:49 / /mnt/backup rw - ext4 /dev/sdd1 rw\n"
      "43 22 8:65 / /media/ann/ZEBRA/inner rw - ext4 /dev/sde1 rw\n"
      "44 22 8:81 / /media/bob/Other rw - ext4 /dev/sdf1 rw\n"
      "45 22 0:50 / /mnt rw - tmpfs tmpfs rw\n"
      "garbage\n");
  EXPECT_EQ(
      win::detail::MediaMountPointsIn(mountinfo, "ann"),
      (std::vector<std::string>{"/run/media/ann/Apple Disk", "/media/ann/ZEBRA", "/mnt/backup"}));
}

}  // namespace
