#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

class CopyFileTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("src");
    MakeDir("dst");
    MakeFile("src/a.jpg", "new content");
  }
};

TEST_F(CopyFileTest, CopiesContentPermissionsAndLastWriteTime) {
  chmod(Host("src/a.jpg").c_str(), 0640);
  const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, Host("src/a.jpg").c_str(), times, 0), 0);
  ASSERT_TRUE(win::CopyFile("c:\\SRC\\A.JPG", "c:\\dst\\b.jpg"));
  EXPECT_EQ(Content("dst/b.jpg"), "new content");
  struct stat st {};
  ASSERT_EQ(stat(Host("dst/b.jpg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(Names("dst"), (std::set<std::string>{"b.jpg"}));
}

// A copy of an existing entry under its own name keeps the name the host gave it; a name the
// program makes must be a valid Windows name.
TEST_F(CopyFileTest, ACarriedNameKeepsWhatAWindowsNameMayNotHold) {
  for (const char* name : {"12:30.jpg", "what?.jpg", "say \"hi\".jpg", "a|b*c<d>.txt"}) {
    MakeFile(std::string("src/") + name, name);
    const std::string from = std::string("c:\\src\\") + name;
    const std::string to = std::string("c:\\dst\\") + name;
    EXPECT_EQ(win::CopyFile(from, to).error, win::FileError::InvalidName) << name;
    ASSERT_TRUE(win::CopyFile(from, to, win::NameOrigin::Carried)) << name;
    EXPECT_EQ(Content(std::string("dst/") + name), name);
  }
  EXPECT_EQ(win::CreateFolder("c:\\dst\\10:00").error, win::FileError::InvalidName);
  EXPECT_TRUE(win::CreateFolder("c:\\dst\\10:00", win::NameOrigin::Carried));
  EXPECT_TRUE(win::FolderExists("c:\\dst\\10:00"));
  for (const char* refused : {"c:\\dst\\..", "c:\\dst\\.", "c:\\dst\\"}) {
    EXPECT_FALSE(win::CreateFolder(refused, win::NameOrigin::Carried)) << refused;
  }
}

// Into a folder that only the copy fills (a backup being built) the file is written in place; an
// existing destination is still replaced whole, and a failed copy leaves nothing under the name.
TEST_F(CopyFileTest, IntoAFreshFolderTheCopyIsWrittenInPlace) {
  const auto fresh = [](const char* from, const char* to) {
    return win::CopyFile(from, to, win::NameOrigin::Made, win::CopyPlace::Checked);
  };
  ASSERT_TRUE(fresh("c:\\src\\a.jpg", "c:\\dst\\a.jpg"));
  EXPECT_EQ(Content("dst/a.jpg"), "new content");
  MakeFile("dst/b.jpg", "older and longer content");
  ASSERT_TRUE(fresh("c:\\src\\a.jpg", "c:\\dst\\B.JPG"));
  EXPECT_EQ(Content("dst/b.jpg"), "new content");
  win::InjectFault(1, win::FileError::DiskFull);
  EXPECT_EQ(fresh("c:\\src\\a.jpg", "c:\\dst\\c.jpg").error, win::FileError::DiskFull);
  EXPECT_EQ(Names("dst"), (std::set<std::string>{"a.jpg", "b.jpg"}));
}

TEST_F(CopyFileTest, OverwritesAnExistingDestination) {
  const struct {
    const char* existing;
    const char* destination;
  } cases[] = {
      {"a.jpg", "c:\\dst\\a.jpg"}, {"A.JPG", "c:\\dst\\a.jpg"}, {"a.jpg", "c:\\dst\\a.jpg."}};
  for (const auto& c : cases) {
    MakeFile(std::string("dst/") + c.existing, "old content that is longer");
    ASSERT_TRUE(win::CopyFile("c:\\src\\a.jpg", c.destination)) << c.destination;
    EXPECT_EQ(Names("dst"), (std::set<std::string>{c.existing})) << c.destination;
    EXPECT_EQ(Content(std::string("dst/") + c.existing), "new content");
    unlink(Host(std::string("dst/") + c.existing).c_str());
  }
}

TEST_F(CopyFileTest, LinksAreCopiedAsLinks) {
  MakeLink("src/link.jpg", "a.jpg");
  MakeLink("src/dangling", "nowhere");
  ASSERT_TRUE(win::CopyFile("c:\\src\\link.jpg", "c:\\dst\\link.jpg"));
  ASSERT_TRUE(win::CopyFile("c:\\src\\dangling", "c:\\dst\\dangling"));
  for (const char* name : {"link.jpg", "dangling"}) {
    ASSERT_TRUE(IsLink(std::string("dst/") + name)) << name;
  }
  char target[64] = {};
  ASSERT_GT(readlink(Host("dst/link.jpg").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "a.jpg");
}

TEST_F(CopyFileTest, ADestinationLinkIsReplacedNotWrittenThrough) {
  MakeFile("victim.txt", "precious");
  MakeLink("dst/a.jpg", Host("victim.txt"));
  ASSERT_TRUE(win::CopyFile("c:\\src\\a.jpg", "c:\\dst\\a.jpg"));
  EXPECT_FALSE(IsLink("dst/a.jpg"));
  EXPECT_EQ(Content("dst/a.jpg"), "new content");
  EXPECT_EQ(Content("victim.txt"), "precious");
}

TEST_F(CopyFileTest, DiskFullLeavesTheOldDestinationIntact) {
  MakeFile("dst/a.jpg", "old");
  win::InjectFault(1, win::FileError::DiskFull);
  const win::FileStatus status = win::CopyFile("c:\\src\\a.jpg", "c:\\dst\\a.jpg");
  EXPECT_EQ(status.error, win::FileError::DiskFull);
  EXPECT_EQ(status.sysErrno, ENOSPC);
  EXPECT_EQ(Content("dst/a.jpg"), "old");
  EXPECT_EQ(Names("dst"), (std::set<std::string>{"a.jpg"})) << "no temporary file is left";

  win::InjectFault(1, win::FileError::DiskFull);
  EXPECT_FALSE(win::CopyFile("c:\\src\\a.jpg", "c:\\dst\\fresh.jpg"));
  EXPECT_EQ(Names("dst"), (std::set<std::string>{"a.jpg"})) << "no half-written destination";
  EXPECT_TRUE(win::CopyFile("c:\\src\\a.jpg", "c:\\dst\\fresh.jpg")) << "the fault strikes once";
}

TEST_F(CopyFileTest, RefusesWhatIsNotACopy) {
  MakeDir("dst/folder");
  ASSERT_EQ(mkfifo(Host("src/pipe").c_str(), 0644), 0);
  const struct {
    const char* source;
    const char* destination;
    win::FileError error;
  } cases[] = {
      {"c:\\src\\missing", "c:\\dst\\x", win::FileError::NotFound},
      {"c:\\src", "c:\\dst\\x", win::FileError::IsAFolder},
      {"c:\\src\\a.jpg", "c:\\dst\\folder", win::FileError::IsAFolder},
      {"c:\\src\\a.jpg", "c:\\nofolder\\x", win::FileError::NotFound},
      {"c:\\src\\a.jpg", "c:\\src\\a.jpg", win::FileError::Io},
      {"c:\\src\\a.jpg", "c:\\src\\A.JPG", win::FileError::Io},
      {"c:\\src\\pipe", "c:\\dst\\pipe", win::FileError::AccessDenied},
      {"c:\\src\\a.jpg", "c:\\windows", win::FileError::IsAFolder},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win::CopyFile(c.source, c.destination).error, c.error)
        << c.source << " " << c.destination;
  }
  EXPECT_EQ(Content("src/a.jpg"), "new content");
  EXPECT_EQ(Names("dst"), (std::set<std::string>{"folder"}));
}

TEST_F(CopyFileTest, LargeFileArrivesWhole) {
  std::string big(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) % 251);
  MakeFile("src/big.bin", big);
  ASSERT_TRUE(win::CopyFile("c:\\src\\big.bin", "c:\\dst\\big.bin"));
  EXPECT_EQ(Content("dst/big.bin"), big);
}

TEST_F(CopyFileTest, FlagsTravelWithTheCopy) {
  if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes on " << root_;
  ASSERT_TRUE(win::SetAttributes("c:\\src\\a.jpg", win::FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(win::CopyFile("c:\\src\\a.jpg", "c:\\dst\\a.jpg"));
  EXPECT_EQ(win::GetAttributes("c:\\dst\\a.jpg"), win::FILE_ATTRIBUTE_HIDDEN);
  win::FileSearch ordinary("c:\\dst\\", 0);
  EXPECT_EQ(ordinary.Next(), "");
}

}  // namespace
