#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

TEST(IsValidNameTest, KeepsNamesInsideTheirFolder) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"photo.jpg", true},  {"Trip 2006 (1).JPG", true},
      {"ärger.txt", true},  {".hidden", true},
      {"a..b", true},       {"Report1.", true},
      {"", false},          {".", false},
      {"..", false},        {"...", false},
      {" ", false},         {"a<b", false},
      {"a>b", false},       {"a:b", false},
      {"a\"b", false},      {"a/b", false},
      {"a\\b", false},      {"..\\..\\x", false},
      {"a|b", false},       {"a?b", false},
      {"a*b", false},       {"tab\there", false},
      {"new\nline", false}, {std::string("nul\0x", 5), false},
      {"del\x7f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(win::IsValidName(c.name), c.valid) << c.name;
}

class InvalidNameTest : public Sandbox {};

TEST_F(InvalidNameTest, EveryOperationThatNamesAnEntryRefusesThem) {
  MakeDir("src");
  MakeFile("src/a.jpg", "keep");
  const std::set<std::string> before = Names("src");
  for (const char* bad : {"a<b", "x:y", "q?", "star*", "pipe|", "quote\"", "...", " ", "ctl\x01"}) {
    const std::string target = std::string("c:\\src\\") + bad;
    EXPECT_EQ(win::CreateFolder(target).error, win::FileError::InvalidName) << bad;
    EXPECT_EQ(win::RenameEntry("c:\\src\\a.jpg", target).error, win::FileError::InvalidName) << bad;
    EXPECT_EQ(win::CopyFile("c:\\src\\a.jpg", target).error, win::FileError::InvalidName) << bad;
  }
  EXPECT_EQ(win::RenameEntry("c:\\src\\a.jpg", "c:\\src\\..").error, win::FileError::InvalidName);
  EXPECT_EQ(win::CreateFolder("c:\\").error, win::FileError::InvalidName);
  EXPECT_EQ(Names("src"), before);
  EXPECT_EQ(Content("src/a.jpg"), "keep");
  EXPECT_EQ(Names(""), (std::set<std::string>{"src"}));
}

}  // namespace
