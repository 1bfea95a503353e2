// The whole layer against input that names nothing sensible: every call answers with a value.
#include <string>
#include <vector>

#include "tests/platform/files/sandbox.h"

namespace {

class OddPathsTest : public Sandbox {};

std::vector<std::string> OddPaths() {
  std::string deep = "c:";
  for (int i = 0; i < 300; ++i) deep += "\\level";
  return {
      "",
      "c",
      ":",
      "c:",
      "\\\\\\\\",
      "c:\\\\\\\\\\\\",
      "c:/../..",
      "c:\\" + std::string(5000, 'x'),
      deep,
      "c:\\" + std::string(300, 'a') + "\\b",
      std::string("c:\\a\0b", 6),
      "c:\\\xff\xfe\\\x80",
      "c:\\ \\ . \\",
      "c:\\*\\?",
      "Q:\\nothing",
      "c:\\windows\\..\\..\\etc",
  };
}

TEST_F(OddPathsTest, EveryCallAnswersWithAValue) {
  MakeFile("keep.txt", "K");
  for (const std::string& p : OddPaths()) {
    SCOPED_TRACE(p.substr(0, 40));
    std::string host, bytes;
    win::FileError error = win::FileError::None;
    (void)win::ResolvePath(p, host, &error);
    win::RememberSpelling(p);
    // None of them names a place where something could be made.
    EXPECT_FALSE(win::CreateFolder(p));
    EXPECT_FALSE(win::CopyFile("c:\\keep.txt", p));
    EXPECT_FALSE(win::RenameEntry("c:\\keep.txt", p));
    (void)win::RemoveFolder(p);
    (void)win::CopyFile(p, p + "x");
    (void)win::DeleteFile(p);
    (void)win::RenameEntry(p, "c:\\elsewhere");
    (void)win::GetAttributes(p);
    (void)win::SetAttributes(p, win::FILE_ATTRIBUTE_HIDDEN);
    (void)win::FolderExists(p);
    (void)win::FileExists(p);
    (void)win::FileLength(p);
    (void)win::ReadFileBytes(p, bytes);
    (void)win::ReadFileTail(p, bytes, 10);
    (void)win::MoveToTrash(p);
    (void)win::ToWinPath(p);
    (void)win::DriveReady(p);
    (void)win::DriveLabel(p);
    win::FileSearch search(p, 0xFFFFFFFF);
    for (int i = 0; i < 5 && !search.Next().empty(); ++i) {
    }
    win::WIN32_FIND_DATAA data;
    win::HANDLE h = win::FindFirstFileA(p.c_str(), &data);
    if (h != win::INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(win::FindClose(h));
    }
  }
  // Nothing outside the sandbox's c: was touched, and what was there is still there.
  EXPECT_EQ(Content("keep.txt"), "K");
  EXPECT_EQ(Names(""), (std::set<std::string>{"keep.txt"}));
}

}  // namespace
