#include <sys/stat.h>
#include <sys/xattr.h>

#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

using win::FILE_ATTRIBUTE_ARCHIVE;
using win::FILE_ATTRIBUTE_DIRECTORY;
using win::FILE_ATTRIBUTE_HIDDEN;
using win::FILE_ATTRIBUTE_NORMAL;
using win::FILE_ATTRIBUTE_READONLY;
using win::FILE_ATTRIBUTE_REPARSE_POINT;
using win::FILE_ATTRIBUTE_SYSTEM;

class AttributesTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeFile("file.txt");
    MakeFile("locked.txt");
    chmod(Host("locked.txt").c_str(), 0444);
    MakeFile(".profile");
    MakeDir("folder");
    MakeDir(".cache");
    MakeLink("link", "file.txt");
    MakeLink("folderlink", "folder");
    MakeLink("dangling", "nowhere");
  }
  mode_t Mode(const std::string& rel) {
    struct stat st {};
    lstat(Host(rel).c_str(), &st);
    return st.st_mode & 0777;
  }
};

TEST_F(AttributesTest, ReadsTheHostEntryAsWindowsAttributes) {
  const struct {
    const char* path;
    uint32_t attributes;
  } cases[] = {
      {"c:\\file.txt", FILE_ATTRIBUTE_ARCHIVE},
      {"c:\\LOCKED.TXT", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
      {"c:\\.profile", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
      {"c:\\folder", FILE_ATTRIBUTE_DIRECTORY},
      {"c:\\folder\\", FILE_ATTRIBUTE_DIRECTORY},
      {"c:\\.cache", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
      {"c:\\link", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_ARCHIVE},
      // A link to a folder is a folder with the reparse point, as a folder link on Windows.
      {"c:\\folderlink", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
      {"c:\\folderlink\\", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
      {"c:\\dangling", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_ARCHIVE},
      {"c:\\missing", win::INVALID_FILE_ATTRIBUTES},
      {"c:\\a<b", win::INVALID_FILE_ATTRIBUTES},
      {"q:\\", win::INVALID_FILE_ATTRIBUTES},
  };
  for (const auto& c : cases) EXPECT_EQ(win::GetAttributes(c.path), c.attributes) << c.path;
}

TEST_F(AttributesTest, ReadOnlyAndNormalChangeTheWritePermission) {
  ASSERT_TRUE(win::SetAttributes("c:\\file.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(Mode("file.txt") & 0222, 0u);
  EXPECT_EQ(win::GetAttributes("c:\\file.txt"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_TRUE(win::SetAttributes("c:\\locked.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_NE(Mode("locked.txt") & 0200, 0u);
  EXPECT_EQ(win::SetAttributes("c:\\missing", FILE_ATTRIBUTE_NORMAL).error,
            win::FileError::NotFound);
}

TEST_F(AttributesTest, LinksAreNeverFollowed) {
  const mode_t before = Mode("file.txt");
  EXPECT_TRUE(win::SetAttributes("c:\\link", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Mode("file.txt"), before);
  EXPECT_FALSE(win::SetAttributes("c:\\link", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(win::GetAttributes("c:\\file.txt"), FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(AttributesTest, HiddenSystemAndArchiveLiveInAnExtendedAttribute) {
  if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes on " << root_;
  const struct {
    uint32_t set;
    uint32_t get;
  } cases[] = {
      {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
      {FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL},
      {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(win::SetAttributes("c:\\file.txt", c.set)) << c.set;
    EXPECT_EQ(win::GetAttributes("c:\\file.txt"), c.get) << c.set;
  }
  EXPECT_TRUE(Exists("file.txt"));
  char buf[16];
  EXPECT_LT(getxattr(Host("file.txt").c_str(), "user.corvane.attrib", buf, sizeof buf), 0)
      << "the standard attributes are not stored";

  ASSERT_TRUE(win::SetAttributes("c:\\folder", FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(win::GetAttributes("c:\\folder"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
  ASSERT_TRUE(win::SetAttributes("c:\\folder", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(win::GetAttributes("c:\\folder"), FILE_ATTRIBUTE_DIRECTORY);
  // The name's leading dot keeps an entry hidden.
  ASSERT_TRUE(win::SetAttributes("c:\\.profile", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(win::GetAttributes("c:\\.profile"), FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(AttributesTest, FlagsOfAReadOnlyFileCanBeChanged) {
  if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes on " << root_;
  ASSERT_TRUE(
      win::SetAttributes("c:\\locked.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(win::GetAttributes("c:\\locked.txt"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(Mode("locked.txt") & 0222, 0u);
}

TEST_F(AttributesTest, QueriesOfEntries) {
  MakeFile("five.bin", "12345");
  EXPECT_TRUE(win::FileExists("c:\\FIVE.BIN"));
  EXPECT_FALSE(win::FileExists("c:\\folder"));
  EXPECT_TRUE(win::FileExists("c:\\link"));
  EXPECT_TRUE(win::FolderExists("c:\\Folder\\"));
  EXPECT_TRUE(win::FolderExists("c:\\folderlink"));
  EXPECT_FALSE(win::FileExists("c:\\folderlink"));
  EXPECT_TRUE(win::FileExists("c:\\dangling"));
  EXPECT_FALSE(win::FolderExists("c:\\dangling"));
  EXPECT_FALSE(win::FolderExists("c:\\five.bin"));
  EXPECT_TRUE(win::FolderExists("c:\\"));
  EXPECT_EQ(win::FileLength("c:\\five.bin"), 5);
  EXPECT_EQ(win::FileLength("c:\\folder"), -1);
  EXPECT_EQ(win::FileLength("c:\\missing"), -1);
  std::string bytes;
  ASSERT_TRUE(win::ReadFileBytes("c:\\five.bin", bytes));
  EXPECT_EQ(bytes, "12345");
  ASSERT_TRUE(win::ReadFileBytes("c:\\five.bin", bytes, 2));
  EXPECT_EQ(bytes, "12");
  ASSERT_TRUE(win::ReadFileTail("c:\\five.bin", bytes, 3));
  EXPECT_EQ(bytes, "345");
  ASSERT_TRUE(win::ReadFileTail("c:\\five.bin", bytes, 99));
  EXPECT_EQ(bytes, "12345");
  EXPECT_FALSE(win::ReadFileBytes("c:\\folder", bytes));
  EXPECT_FALSE(win::ReadFileBytes("c:\\missing", bytes));
  ASSERT_EQ(mkfifo(Host("pipe").c_str(), 0644), 0);
  EXPECT_FALSE(win::ReadFileBytes("c:\\pipe", bytes)) << "a pipe would wait for a writer";
}

// FAT and exFAT media (camera cards, USB sticks) hold no extended attributes: hidden and system
// flags read as not set, a write that clears them succeeds, and only one that would set them fails.
TEST_F(AttributesTest, WithoutExtendedAttributesFlagsReadAsNotSet) {
  MakeFile("flagged.jpg");
  const bool xattrs = XattrsSupported();
  if (xattrs) {
    ASSERT_TRUE(win::SetAttributes("c:\\flagged.jpg", FILE_ATTRIBUTE_HIDDEN));
  }
  win::SimulateNoExtendedAttributes(true);
  EXPECT_EQ(win::GetAttributes("c:\\flagged.jpg"), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(win::GetAttributes("c:\\.profile"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
  const struct {
    uint32_t set;
    win::FileError error;
    uint32_t get;
  } cases[] = {
      {FILE_ATTRIBUTE_NORMAL, win::FileError::None, FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_ARCHIVE, win::FileError::None, FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_READONLY, win::FileError::None,
       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_HIDDEN, win::FileError::AccessDenied, FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY, win::FileError::AccessDenied,
       FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(win::SetAttributes("c:\\file.txt", FILE_ATTRIBUTE_NORMAL)) << c.set;
    EXPECT_EQ(win::SetAttributes("c:\\file.txt", c.set).error, c.error) << c.set;
    EXPECT_EQ(win::GetAttributes("c:\\file.txt"), c.get) << c.set;
  }
  ASSERT_TRUE(win::CopyFile("c:\\flagged.jpg", "c:\\copy.jpg"));
  EXPECT_EQ(win::GetAttributes("c:\\copy.jpg"), FILE_ATTRIBUTE_ARCHIVE);
  win::FileSearch search("c:\\flagged.jpg");
  EXPECT_EQ(search.Next(), "flagged.jpg") << "an ordinary file to the Dir search";
}

}  // namespace
