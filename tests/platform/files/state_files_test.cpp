#include "platform/files/state_files.h"

#include <sys/stat.h>

#include "tests/platform/files/sandbox.h"

namespace {

class StateFilesTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    state_ = root_ + "/state";
    setenv("XDG_STATE_HOME", state_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_STATE_HOME");
    Sandbox::TearDown();
  }
  std::string state_;
};

TEST_F(StateFilesTest, TheFolderIsMadePrivateUnderTheStateHome) {
  ASSERT_EQ(win::StateFolder(), state_ + "/corvane");
  struct stat st {};
  ASSERT_EQ(stat((state_ + "/corvane").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A relative XDG_STATE_HOME is ignored, as the base directory rules say.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_STATE_HOME", "relative", 1);
  setenv("HOME", root_.c_str(), 1);
  EXPECT_EQ(win::StateFolder(), root_ + "/.local/state/corvane");
  setenv("HOME", home.c_str(), 1);
}

// A write that fails at either of its two seam points leaves the old bytes whole and no
// temporary file behind.
TEST_F(StateFilesTest, AWriteIsWholeOrNotAtAll) {
  ASSERT_TRUE(win::WriteStateFile("journal", "old bytes").ok());
  for (int nth : {1, 2}) {
    win::InjectFault(nth, win::FileError::DiskFull);
    EXPECT_EQ(win::WriteStateFile("journal", "new bytes, longer").error, win::FileError::DiskFull);
    std::string bytes;
    ASSERT_TRUE(win::ReadStateFile("journal", bytes));
    EXPECT_EQ(bytes, "old bytes");
    EXPECT_FALSE(win::StateFileExists("journal.new"));
  }
  ASSERT_TRUE(win::WriteStateFile("journal", std::string("\0\xff", 2)).ok());
  std::string bytes;
  ASSERT_TRUE(win::ReadStateFile("journal", bytes));
  EXPECT_EQ(bytes, std::string("\0\xff", 2));

  ASSERT_TRUE(win::SetStateFileAside("journal", "journal.aside").ok());
  EXPECT_FALSE(win::StateFileExists("journal"));
  EXPECT_TRUE(win::RemoveStateFile("journal").ok());
  EXPECT_TRUE(win::RemoveStateFile("journal.aside").ok());
  EXPECT_FALSE(win::ReadStateFile("journal.aside", bytes));
}

TEST_F(StateFilesTest, TheLockHasOneHolderAtATime) {
  {
    win::StateLock first("journal.lock");
    win::StateLock second("journal.lock");
    EXPECT_TRUE(first.Held());
    EXPECT_FALSE(second.Held());
  }
  win::StateLock again("journal.lock");
  EXPECT_TRUE(again.Held());
}

// Looking makes nothing: a lock taken to look at a missing file is absent, held by no one, and
// leaves no folder behind; once a writer has made the file, a look sees its holder.
TEST_F(StateFilesTest, LookingAtTheStateMakesNothing) {
  {
    win::StateLock look("journal.lock", win::StateLock::Use::ToLook);
    EXPECT_TRUE(look.Absent());
    EXPECT_FALSE(look.Held());
    EXPECT_FALSE(look.Busy());
    EXPECT_FALSE(win::StateFileExists("journal"));
    std::string bytes;
    EXPECT_FALSE(win::ReadStateFile("journal", bytes));
    EXPECT_TRUE(win::RemoveStateFile("journal").ok());
  }
  struct stat st {};
  EXPECT_NE(stat(state_.c_str(), &st), 0) << "the state home was made";
  win::StateLock writer("journal.lock");
  ASSERT_TRUE(writer.Held());
  win::StateLock look("journal.lock", win::StateLock::Use::ToLook);
  EXPECT_FALSE(look.Absent());
  EXPECT_TRUE(look.Busy());
}

TEST_F(StateFilesTest, FlushFolderNamesAWindowsFolder) {
  ASSERT_EQ(mkdir((c_ + "/photos").c_str(), 0755), 0);
  EXPECT_TRUE(win::FlushFolder("c:\\photos\\").ok());
  EXPECT_EQ(win::FlushFolder("c:\\missing").error, win::FileError::NotFound);
}

}  // namespace
