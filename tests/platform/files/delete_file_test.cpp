#include <sys/stat.h>

#include <string>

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

}  // namespace
