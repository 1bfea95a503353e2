#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

class CurrentDirectoryTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    started_ = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(started_);
    Sandbox::TearDown();
  }
  std::filesystem::path started_;
};

// The working directory as the program names it; the root of c: when no drive holds it (the
// program's own folder included: it is reachable, but no drive of the user's).
TEST_F(CurrentDirectoryTest, IsTheWorkingDirectoryOnItsDrive) {
  MakeDir("Photos");
  MakeDir("Photos/Trip:1");
  std::filesystem::create_directories(root_ + "/d");
  std::filesystem::create_directories(root_ + "/outside");
  win::SetDriveTable("c:=" + c_ + ";c:\\windows=" + windows_ + ";d:=" + root_ + "/d");
  (void)win::FolderExists("c:\\windows");  // made on demand
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  const std::string program = std::string(exe).substr(0, std::string(exe).rfind('/'));
  const std::pair<std::string, std::string> cases[] = {
      {Host("Photos/Trip:1"), "c:\\Photos\\Trip:1"},
      {c_, "c:\\"},
      {windows_, "c:\\windows"},
      {root_ + "/d", "d:\\"},
      {root_ + "/outside", "c:\\"},
      {program, "c:\\"},
  };
  for (const auto& [host, win] : cases) {
    ASSERT_EQ(chdir(host.c_str()), 0) << host;
    EXPECT_EQ(win::CurrentDirectory(), win) << host;
  }
}

}  // namespace
