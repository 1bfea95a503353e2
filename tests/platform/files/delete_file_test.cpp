#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/platform/files/sandbox.h"

namespace {

class DeleteFileTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("f");
    MakeFile("f/a.jpg", "A");
    MakeDir("f/Full");
    MakeDir("f/Empty");
    MakeDir("target");
    MakeFile("target/kept", "K");
  }
};

TEST_F(DeleteFileTest, DeleteFileDeletesLinksAsLinks) {
  MakeLink("f/tokept", Host("target/kept"));
  MakeLink("f/totarget", Host("target"));
  MakeLink("f/dangling", "nowhere");
  for (const char* path : {"c:\\f\\tokept", "c:\\f\\TOTARGET", "c:\\f\\dangling", "c:\\f\\A.JPG"}) {
    EXPECT_TRUE(win::DeleteFile(path)) << path;
  }
  EXPECT_EQ(Names("f"), (std::set<std::string>{"Full", "Empty"}));
  EXPECT_EQ(Content("target/kept"), "K");
}

TEST_F(DeleteFileTest, DeleteFileRefusals) {
  chmod(Host("f/a.jpg").c_str(), 0444);
  EXPECT_EQ(win::DeleteFile("c:\\f\\a.jpg").error, win::FileError::AccessDenied);
  EXPECT_EQ(win::DeleteFile("c:\\f\\Full").error, win::FileError::IsAFolder);
  EXPECT_EQ(win::DeleteFile("c:\\f\\missing").error, win::FileError::NotFound);
  EXPECT_EQ(win::DeleteFile("c:\\f\\*.jpg").error, win::FileError::NotFound);
  EXPECT_TRUE(Exists("f/a.jpg"));
  ASSERT_TRUE(win::SetAttributes("c:\\f\\a.jpg", win::FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(win::DeleteFile("c:\\f\\a.jpg"));
  EXPECT_FALSE(Exists("f/a.jpg"));
}

// The files of one folder by their host names: links go as links, and each name meets the
// refusals of DeleteFile on its own, the first one said, while the others are still deleted.
TEST_F(DeleteFileTest, DeleteFolderFilesDeletesEachAsDeleteFileWould) {
  MakeFile("f/B.JPG", "B");
  MakeFile("f/10:30.jpg", "clock");
  MakeFile("f/locked.jpg", "L");
  chmod(Host("f/locked.jpg").c_str(), 0444);
  MakeLink("f/tokept", Host("target/kept"));
  const std::vector<std::string> names = {"a.jpg",   "locked.jpg",     "B.JPG",     "Full",
                                          "missing", "../target/kept", "10:30.jpg", "tokept"};
  int each = 0;
  const win::FileStatus status = win::DeleteFolderFiles("c:\\F", names, [&] { ++each; });
  EXPECT_EQ(status.error, win::FileError::AccessDenied);
  EXPECT_EQ(each, int(names.size()));
  EXPECT_EQ(Names("f"), (std::set<std::string>{"Empty", "Full", "locked.jpg"}));
  EXPECT_EQ(Content("target/kept"), "K");
  EXPECT_EQ(win::DeleteFolderFiles("c:\\missing", {"a.jpg"}).error, win::FileError::NotFound);
}

}  // namespace
