#include "platform/files/short_names.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "tests/platform/files/sandbox.h"

namespace {

using namespace win;

TEST(ShortNamesTest, ClassicRuleOnAFolderOfRealNames) {
  const struct {
    const char* name;
    const char* shortName;
  } folder[] = {
      {"readme.txt", "readme.txt"},  // already 8.3: its own short name, letter case kept
      {"PROGRAM.TXT", "PROGRAM.TXT"},
      {"Program Files", "PROGRA~1"},
      {"Program Files (x86)", "PROGRA~2"},  // collides on its first six characters
      {"archive.tar.gz", "ARCHIV~1.GZ"},    // several dots: the last extension
      {".profile", "PROFIL~1"},             // a leading dot is dropped
      {"my file.text", "MYFILE~1.TEX"},     // blanks dropped, extension cut to three
      {"Ünïcødé.txt", "NCD~1.TXT"},         // characters outside the set dropped
      {"日本.txt", "~1.TXT"},
      {"a+b,c;d=e[f].txt", "ABCDEF~1.TXT"},
      {"name.", "NAME~1"},
      {"TWELVECHARS1", "TWELVE~1"},
      {"short.jpeg", "SHORT~1.JPE"},
  };
  std::vector<std::string> names;
  for (const auto& e : folder) names.push_back(e.name);
  const std::vector<std::string> shortNames = ShortNames(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(shortNames[i], folder[i].shortName) << names[i];
  }
  // The numbers depend on the folder's content, not on the order it is listed in.
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  std::vector<std::string> again = ShortNames(reversed);
  std::reverse(again.begin(), again.end());
  EXPECT_EQ(again, shortNames);
}

TEST(ShortNamesTest, NumbersSkipNamesTakenAndGrowPastNine) {
  std::vector<std::string> names = {"progra~1", "Program Files"};
  EXPECT_EQ(ShortNames(names)[1], "PROGRA~2") << "an existing 8.3 name keeps its own";
  names.clear();
  for (int i = 1; i <= 11; ++i) names.push_back("Longname" + std::to_string(i) + ".txt");
  // Numbered in byte order of the names: "Longname10.txt" comes before "Longname2.txt".
  const std::vector<std::string> shortNames = ShortNames(names);
  EXPECT_EQ(shortNames[0], "LONGNA~1.TXT");
  EXPECT_EQ(shortNames[9], "LONGNA~2.TXT");
  EXPECT_EQ(shortNames[10], "LONGNA~3.TXT");
  EXPECT_EQ(shortNames[1], "LONGNA~4.TXT");
  EXPECT_EQ(shortNames[8], "LONGN~11.TXT") << "the base gives way to a longer number";
}

TEST(ShortNamesTest, AFolderOfPicturesSharingSixCharactersGetsEveryNumberOnce) {
  // "Holiday Photo 0000.jpeg" ... "Holiday Photo 2999.jpeg", with the short names 1 and 150
  // already held by names of their own, which the generated names go around.
  std::vector<std::string> names = {"HOLIDA~1.JPE", "HOLI~150.JPE"};
  for (int i = 0; i < 3000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Holiday Photo %04d.jpeg", i);
    names.push_back(name);
  }
  const std::vector<std::string> shortNames = ShortNames(names);
  const struct {
    int picture;
    const char* shortName;
  } table[] = {
      {0, "HOLIDA~2.JPE"},   {7, "HOLIDA~9.JPE"},   {8, "HOLID~10.JPE"},   {147, "HOLI~149.JPE"},
      {148, "HOLI~151.JPE"}, {996, "HOLI~999.JPE"}, {997, "HOL~1000.JPE"}, {2999, "HOL~3002.JPE"},
  };
  for (const auto& c : table) {
    EXPECT_EQ(shortNames[2 + c.picture], c.shortName) << names[2 + c.picture];
  }
  const std::set<std::string> distinct(shortNames.begin(), shortNames.end());
  EXPECT_EQ(distinct.size(), shortNames.size());
}

TEST(ShortNamesTest, ValidShortNames) {
  for (const char* yes : {"A", "readme.txt", "12345678.123", "$x~(1).{}", "NO_EXT"}) {
    EXPECT_TRUE(IsShortName(yes)) << yes;
  }
  for (const char* no : {"", ".cfg", "123456789", "a.b.c", "a.abcd", "a b", "a.", "é.txt", "a+b"}) {
    EXPECT_FALSE(IsShortName(no)) << no;
  }
}

class ShortPathTest : public Sandbox {};

TEST_F(ShortPathTest, PathsOfFilesAndFolders) {
  MakeDir("Program Files");
  MakeDir("Program Files/Common Stuff");
  MakeFile("Program Files/Common Stuff/Long Report.doc");
  MakeFile("Program.txt");
  std::string shortPath;
  ASSERT_TRUE(GetShortPathName("c:\\program files\\common stuff\\long report.doc", shortPath));
  EXPECT_EQ(shortPath, "C:\\PROGRA~1\\COMMON~1\\LONGRE~1.DOC");
  ASSERT_TRUE(GetShortPathName("c:\\", shortPath));
  EXPECT_EQ(shortPath, "C:\\");
  ASSERT_TRUE(GetShortPathName("c:\\Program.txt", shortPath));
  EXPECT_EQ(shortPath, "C:\\Program.txt");
  // A folder mounted in the drive table keeps its Windows name.
  ASSERT_EQ(mkdir(windows_.c_str(), 0755), 0);
  ASSERT_TRUE(GetShortPathName("c:\\windows", shortPath));
  EXPECT_EQ(shortPath, "C:\\windows");

  std::string name;
  ASSERT_TRUE(GetShortName("c:\\Program Files\\Common Stuff", name));
  EXPECT_EQ(name, "COMMON~1");
  EXPECT_EQ(GetShortName("c:\\missing.txt", name).error, FileError::NotFound);
  EXPECT_EQ(GetShortPathName("c:\\missing\\x", shortPath).error, FileError::NotFound);
}

}  // namespace
