#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

class FaultInjectionTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("f");
    MakeFile("f/a.jpg", "A");
  }
};

TEST_F(FaultInjectionTest, TheNthChangingOperationFailsOnce) {
  win::InjectFault(3, win::FileError::AccessDenied);
  EXPECT_NE(win::GetAttributes("c:\\f\\a.jpg"),
            win::INVALID_FILE_ATTRIBUTES);  // reads do not count
  EXPECT_TRUE(win::CreateFolder("c:\\f\\one"));
  EXPECT_TRUE(win::CopyFile("c:\\f\\a.jpg", "c:\\f\\b.jpg"));
  const win::FileStatus third = win::RenameEntry("c:\\f\\b.jpg", "c:\\f\\c.jpg");
  EXPECT_EQ(third.error, win::FileError::AccessDenied);
  EXPECT_EQ(third.sysErrno, EACCES);
  EXPECT_TRUE(Exists("f/b.jpg"));
  EXPECT_TRUE(win::RenameEntry("c:\\f\\b.jpg", "c:\\f\\c.jpg"));
}

TEST_F(FaultInjectionTest, EachChangingOperationHonoursTheSeam) {
  MakeDir("f/empty");
  const struct {
    const char* name;
    win::FileStatus (*run)();
  } cases[] = {
      {"CreateFolder", [] { return win::CreateFolder("c:\\f\\new"); }},
      {"RemoveFolder", [] { return win::RemoveFolder("c:\\f\\empty"); }},
      {"CopyFile", [] { return win::CopyFile("c:\\f\\a.jpg", "c:\\f\\copy.jpg"); }},
      {"DeleteFile", [] { return win::DeleteFile("c:\\f\\a.jpg"); }},
      {"RenameEntry", [] { return win::RenameEntry("c:\\f\\a.jpg", "c:\\f\\z.jpg"); }},
      {"SetAttributes",
       [] { return win::SetAttributes("c:\\f\\a.jpg", win::FILE_ATTRIBUTE_READONLY); }},
      {"MoveToTrash", [] { return win::MoveToTrash("c:\\f\\a.jpg"); }},
  };
  const std::set<std::string> before = Names("f");
  for (const auto& c : cases) {
    win::InjectFault(1, win::FileError::Io);
    const win::FileStatus status = c.run();
    EXPECT_EQ(status.error, win::FileError::Io) << c.name;
    EXPECT_EQ(status.sysErrno, EIO) << c.name;
  }
  EXPECT_EQ(Names("f"), before);
  EXPECT_EQ(win::GetAttributes("c:\\f\\a.jpg"), win::FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(FaultInjectionTest, ClearFaultsCancelsPendingOnes) {
  win::InjectFault(1, win::FileError::DiskFull);
  win::InjectFault(2, win::FileError::DiskFull);
  win::ClearFaults();
  EXPECT_TRUE(win::CreateFolder("c:\\f\\one"));
  EXPECT_TRUE(win::CreateFolder("c:\\f\\two"));
}

TEST_F(FaultInjectionTest, IgnoresMeaninglessRequests) {
  win::InjectFault(0, win::FileError::DiskFull);
  win::InjectFault(-4, win::FileError::DiskFull);
  win::InjectFault(1, win::FileError::None);
  EXPECT_TRUE(win::CreateFolder("c:\\f\\one"));
}

}  // namespace
