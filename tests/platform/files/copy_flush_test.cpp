#include "platform/files/copy_flush.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include "tests/platform/files/sandbox.h"

namespace {

using CopyFlushTest = Sandbox;

// The flush ends with the copy: what was written while it ran and after its last interval is
// covered, and a folder that is not there is a failure, never a flush reported as done.
TEST_F(CopyFlushTest, EndsWithTheCopyAndReportsAFolderItCannotFlush) {
  MakeDir("backup");
  win::CopyFlush flush("c:\\backup\\");
  MakeFile("backup/a.jpg", "photo");
  flush.CopyDone();
  EXPECT_TRUE(flush.Finished().ok());

  win::CopyFlush missing("c:\\missing\\");
  missing.CopyDone();
  EXPECT_EQ(missing.Finished().error, win::FileError::NotFound);
}

// A copy given up (no CopyDone) ends its flushing; Finished without CopyDone takes the last
// flush itself, and asked again it waits for nothing.
TEST_F(CopyFlushTest, AFlushGivenUpOrFinishedTwiceEnds) {
  MakeDir("backup");
  { win::CopyFlush flush("c:\\backup\\"); }
  win::CopyFlush flush("c:\\backup\\");
  EXPECT_TRUE(flush.Finished().ok());
  EXPECT_TRUE(flush.Finished().ok());
}

// On a file system held in memory the last flush is made by Finished itself, once, with the same
// answers.
TEST_F(CopyFlushTest, InMemoryTheLastFlushIsFinishedsOwn) {
  struct statfs fs {};
  if (statfs("/dev/shm", &fs) != 0 || fs.f_type != TMPFS_MAGIC) GTEST_SKIP() << "no tmpfs";
  char pattern[] = "/dev/shm/corvane-flush-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string memory = pattern;
  win::SetDriveTable("c:=" + Host("") + ";d:=" + memory);
  {
    win::CopyFlush flush("d:\\");
    flush.CopyDone();
    EXPECT_TRUE(flush.Finished().ok());
    EXPECT_TRUE(flush.Finished().ok());
    win::CopyFlush missing("d:\\missing\\");
    EXPECT_EQ(missing.Finished().error, win::FileError::NotFound);
  }
  rmdir(memory.c_str());
}

}  // namespace
