#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

// What the copy met: each entry's host name, with "/" for a folder, and its copy's error.
using Met = std::map<std::string, win::FileError>;

class CopyFolderFilesTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("src");
    MakeDir("dst");
  }
  Met Copy(win::CopyPlace place = win::CopyPlace::Checked) {
    Met met;
    const win::FileStatus status = win::CopyFolderFiles(
        "c:\\src", "c:\\dst", place,
        [&](const std::string& name, bool folder, const win::FileStatus& copied) {
          met[folder ? name + "/" : name] = copied.error;
        });
    EXPECT_TRUE(status.ok());
    return met;
  }
};

// Files and links are copied under their host names, letter case and ":" included, with their
// last write time; a folder is met but left to the caller, a link is copied as a link.
TEST_F(CopyFolderFilesTest, CopiesFilesAndLinksUnderTheirHostNames) {
  MakeFile("src/IMG_1.JPG", "upper");
  MakeFile("src/img_1.jpg", "lower");
  MakeFile("src/10:30.jpg", "clock");
  MakeDir("src/sub");
  MakeFile("src/sub/inside.txt", "not copied here");
  MakeLink("src/to-sub", "sub");
  const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, Host("src/10:30.jpg").c_str(), times, 0), 0);
  for (const win::CopyPlace place : {win::CopyPlace::Checked, win::CopyPlace::Anywhere}) {
    const Met none = {{"10:30.jpg", win::FileError::None},
                      {"IMG_1.JPG", win::FileError::None},
                      {"img_1.jpg", win::FileError::None},
                      {"sub/", win::FileError::None},
                      {"to-sub", win::FileError::None}};
    EXPECT_EQ(Copy(place), none);
    EXPECT_EQ(Names("dst"),
              (std::set<std::string>{"10:30.jpg", "IMG_1.JPG", "img_1.jpg", "to-sub"}));
    EXPECT_EQ(Content("dst/IMG_1.JPG"), "upper");
    EXPECT_EQ(Content("dst/img_1.jpg"), "lower");
    struct stat st {};
    ASSERT_EQ(lstat(Host("dst/10:30.jpg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    ASSERT_EQ(lstat(Host("dst/to-sub").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    for (const std::string& name : Names("dst")) unlink(Host("dst/" + name).c_str());
  }
}

// A copy that fails (a full disk) is said for its own file and leaves nothing under its name;
// the others are copied. An entry of the very name in the destination is replaced whole.
TEST_F(CopyFolderFilesTest, AFailedCopyLeavesNothingAndAnExistingNameIsReplaced) {
  MakeFile("src/a.jpg", "a");
  MakeFile("src/b.jpg", "b");
  MakeFile("dst/b.jpg", "older and longer");
  win::InjectFault(1, win::FileError::DiskFull);
  const Met met = Copy();
  std::size_t failed = 0;
  for (const auto& [name, error] : met) {
    if (error == win::FileError::None) {
      EXPECT_EQ(Content("dst/" + name), Content("src/" + name)) << name;
      continue;
    }
    ++failed;
    EXPECT_EQ(error, win::FileError::DiskFull);
    // A failed a.jpg is not there at all; a failed b.jpg is the older one, untouched.
    EXPECT_EQ(Exists("dst/" + name), name == "b.jpg");
    EXPECT_EQ(Content("dst/b.jpg"), name == "b.jpg" ? "older and longer" : "b");
  }
  EXPECT_EQ(failed, 1u);
  EXPECT_EQ(met.size(), 2u);
}

TEST_F(CopyFolderFilesTest, FlagsTravelAndMarkTheDestination) {
  if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes on " << root_;
  MakeFile("src/a.jpg", "a");
  ASSERT_TRUE(win::SetAttributes("c:\\src\\a.jpg", win::FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(Copy().at("a.jpg"), win::FileError::None);
  EXPECT_EQ(win::GetAttributes("c:\\dst\\a.jpg"), win::FILE_ATTRIBUTE_HIDDEN);
  // The folder's listing asks for flags only in a marked folder.
  win::FileSearch ordinary("c:\\dst\\", 0);
  EXPECT_EQ(ordinary.Next(), "");
}

TEST_F(CopyFolderFilesTest, AFolderThatCannotBeFoundIsRefusedBeforeAnyCopy) {
  MakeFile("src/a.jpg", "a");
  int met = 0;
  const auto count = [&](const std::string&, bool, const win::FileStatus&) { ++met; };
  for (const auto& [from, to] : {std::pair{"c:\\missing", "c:\\dst"}, {"c:\\src", "c:\\nowhere"}}) {
    EXPECT_EQ(win::CopyFolderFiles(from, to, win::CopyPlace::Checked, count).error,
              win::FileError::NotFound)
        << from << " " << to;
  }
  EXPECT_EQ(met, 0);
  EXPECT_TRUE(Names("dst").empty());
}

}  // namespace
