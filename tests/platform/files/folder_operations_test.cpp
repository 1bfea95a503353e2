#include <sys/stat.h>

#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

class FolderOperationsTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("f");
    MakeFile("f/a.jpg", "A");
    MakeDir("f/Full");
    MakeFile("f/Full/x", "X");
    MakeDir("f/Empty");
    MakeDir("target");
    MakeFile("target/kept", "K");
  }
};

TEST_F(FolderOperationsTest, CreateFolder) {
  const struct {
    const char* path;
    win::FileError error;
  } cases[] = {
      {"c:\\f\\New", win::FileError::None},
      {"c:\\f\\new", win::FileError::AlreadyExists},
      {"c:\\F\\NEW\\", win::FileError::AlreadyExists},
      {"c:\\f\\Trailing\\", win::FileError::None},
      {"c:\\f\\a.jpg", win::FileError::AlreadyExists},
      {"c:\\f\\missing\\child", win::FileError::NotFound},
      {"c:\\f\\a.jpg\\child", win::FileError::NotAFolder},
      {"c:\\windows", win::FileError::AlreadyExists},
  };
  for (const auto& c : cases) EXPECT_EQ(win::CreateFolder(c.path).error, c.error) << c.path;
  EXPECT_EQ(Names("f"), (std::set<std::string>{"a.jpg", "Full", "Empty", "New", "Trailing"}));
}

// The layer keeps what it learnt of a folder's names, but a change made by someone else must be
// seen by the next call.
TEST_F(FolderOperationsTest, SeesEntriesOthersMadeOrRemoved) {
  ASSERT_TRUE(win::CreateFolder("c:\\f\\First"));
  MakeDir("f/Photo");
  EXPECT_EQ(win::CreateFolder("c:\\f\\PHOTO").error, win::FileError::AlreadyExists);
  ASSERT_EQ(rmdir(Host("f/First").c_str()), 0);
  EXPECT_TRUE(win::CreateFolder("c:\\f\\FIRST"));
  EXPECT_EQ(Names("f"), (std::set<std::string>{"a.jpg", "Full", "Empty", "FIRST", "Photo"}));
}

TEST_F(FolderOperationsTest, WindowsFolderIsMadeOnDemand) {
  ASSERT_TRUE(win::CreateFolder("c:\\windows\\temp"));
  ASSERT_TRUE(win::CreateFolder("c:\\windows\\temp\\corvane"));
  struct stat st {};
  EXPECT_EQ(stat((windows_ + "/temp/corvane").c_str(), &st), 0);
}

TEST_F(FolderOperationsTest, RemoveFolderRemovesOnlyAnEmptyFolder) {
  MakeLink("f/tofull", "Full");
  const struct {
    const char* path;
    win::FileError error;
  } cases[] = {
      {"c:\\f\\Full", win::FileError::NotEmpty},     {"c:\\f\\a.jpg", win::FileError::NotAFolder},
      {"c:\\f\\tofull", win::FileError::NotAFolder}, {"c:\\f\\missing", win::FileError::NotFound},
      {"c:\\", win::FileError::AccessDenied},        {"c:\\f\\EMPTY\\", win::FileError::None},
      {"c:\\f\\Empty", win::FileError::NotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(win::RemoveFolder(c.path).error, c.error) << c.path;
  EXPECT_EQ(Content("f/Full/x"), "X");
  EXPECT_EQ(Names("f"), (std::set<std::string>{"a.jpg", "Full", "tofull"}));
}

TEST_F(FolderOperationsTest, PermissionErrorsAreValues) {
  if (geteuid() == 0) GTEST_SKIP() << "root is not refused";
  chmod(Host("f").c_str(), 0555);
  EXPECT_EQ(win::CreateFolder("c:\\f\\x").error, win::FileError::AccessDenied);
  EXPECT_EQ(win::DeleteFile("c:\\f\\a.jpg").error, win::FileError::AccessDenied);
  EXPECT_EQ(win::RenameEntry("c:\\f\\a.jpg", "c:\\f\\b.jpg").error, win::FileError::AccessDenied);
  EXPECT_EQ(win::CopyFile("c:\\target\\kept", "c:\\f\\kept").error, win::FileError::AccessDenied);
  chmod(Host("f").c_str(), 0755);
}

}  // namespace
