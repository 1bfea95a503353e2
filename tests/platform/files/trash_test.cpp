#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

class TrashTest : public Sandbox {
 protected:
  std::string TrashFile(const std::string& name) {
    return ContentOf(data_ + "/Trash/files/" + name);
  }
  std::string Info(const std::string& name) {
    return ContentOf(data_ + "/Trash/info/" + name + ".trashinfo");
  }
};

TEST_F(TrashTest, MovesTheEntryAndWritesWhereItCameFrom) {
  MakeDir("my photos");
  MakeFile("my photos/100%.jpg", "one");
  ASSERT_TRUE(win::MoveToTrash("c:\\My Photos\\100%.JPG"));
  EXPECT_FALSE(Exists("my photos/100%.jpg"));
  EXPECT_EQ(TrashFile("100%.jpg"), "one");
  const std::string info = Info("100%.jpg");
  const std::string path = c_ + "/my%20photos/100%25.jpg";
  const std::regex layout("\\[Trash Info\\]\nPath=" + path +
                          "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
  EXPECT_TRUE(std::regex_match(info, layout)) << info;
}

TEST_F(TrashTest, MakesAMissingDataFolder) {
  setenv("XDG_DATA_HOME", (data_ + "/not/yet/there").c_str(), 1);
  MakeFile("a.jpg", "one");
  ASSERT_TRUE(win::MoveToTrash("c:\\a.jpg"));
  EXPECT_EQ(ContentOf(data_ + "/not/yet/there/Trash/files/a.jpg"), "one");
}

TEST_F(TrashTest, SameNameNeverOverwrites) {
  for (const char* content : {"first", "second", "third"}) {
    MakeFile("a.jpg", content);
    ASSERT_TRUE(win::MoveToTrash("c:\\a.jpg")) << content;
  }
  MakeFile("noext", "n1");
  ASSERT_TRUE(win::MoveToTrash("c:\\noext"));
  MakeFile("noext", "n2");
  ASSERT_TRUE(win::MoveToTrash("c:\\noext"));
  EXPECT_EQ(TrashFile("a.jpg"), "first");
  EXPECT_EQ(TrashFile("a.2.jpg"), "second");
  EXPECT_EQ(TrashFile("a.3.jpg"), "third");
  EXPECT_EQ(TrashFile("noext.2"), "n2");
  EXPECT_FALSE(Info("a.3.jpg").empty());
}

TEST_F(TrashTest, FoldersAndLinksGoWhole) {
  MakeDir("album");
  MakeFile("album/x.jpg", "x");
  MakeFile("target.txt", "t");
  MakeLink("link", "target.txt");
  ASSERT_TRUE(win::MoveToTrash("c:\\album"));
  ASSERT_TRUE(win::MoveToTrash("c:\\link"));
  EXPECT_EQ(ContentOf(data_ + "/Trash/files/album/x.jpg"), "x");
  EXPECT_EQ(Content("target.txt"), "t");
  EXPECT_EQ(Names(""), (std::set<std::string>{"target.txt"}));
}

// The home Trash lies on another device than /dev/shm: the entry goes to that device's own
// Trash instead of being copied across.
TEST_F(TrashTest, AnotherDeviceHasItsOwnTrash) {
  struct stat shm {
  }, sandbox{};
  if (stat("/dev/shm", &shm) != 0 || stat(root_.c_str(), &sandbox) != 0 ||
      shm.st_dev == sandbox.st_dev || access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no writable /dev/shm on another device";
  }
  char pattern[] = "/dev/shm/corvane-files-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string other = pattern;
  const std::string trash = "/dev/shm/.Trash-" + std::to_string(getuid());
  const bool hadTrash = access(trash.c_str(), F_OK) == 0;
  const std::string name = other.substr(other.rfind('/') + 1) + ".jpg";
  std::ofstream(other + "/" + name) << "far";
  win::SetDriveTable("c:=" + c_ + ";d:=" + other);
  const win::FileStatus status = win::MoveToTrash("d:\\" + name);
  const std::string content = ContentOf(trash + "/files/" + name);
  const std::string info = ContentOf(trash + "/info/" + name + ".trashinfo");
  unlink((trash + "/files/" + name).c_str());
  unlink((trash + "/info/" + name + ".trashinfo").c_str());
  if (!hadTrash) {
    rmdir((trash + "/files").c_str());
    rmdir((trash + "/info").c_str());
    rmdir(trash.c_str());
  }
  unlink((other + "/" + name).c_str());
  rmdir(other.c_str());
  ASSERT_TRUE(status) << win::Describe(status.error);
  EXPECT_EQ(content, "far");
  EXPECT_NE(
      info.find("\nPath=" + other.substr(std::string("/dev/shm/").size()) + "/" + name + "\n"),
      std::string::npos)
      << info;
  EXPECT_TRUE(Names("").empty());
}

TEST_F(TrashTest, Refusals) {
  EXPECT_EQ(win::MoveToTrash("c:\\missing").error, win::FileError::NotFound);
  EXPECT_EQ(win::MoveToTrash("c:\\").error, win::FileError::AccessDenied);
  EXPECT_EQ(win::MoveToTrash("c:\\a\\..\\b").error, win::FileError::InvalidName);
}

}  // namespace
