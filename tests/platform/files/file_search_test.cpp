#include <sys/stat.h>

#include <set>
#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

using Set = std::set<std::string>;

Set All(win::FileSearch& search) {
  Set names;
  for (std::string name = search.Next(); !name.empty(); name = search.Next()) {
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
  }
  EXPECT_EQ(search.Next(), "");
  return names;
}

Set Search(const std::string& pattern, uint32_t mask) {
  win::FileSearch search(pattern, mask);
  EXPECT_TRUE(search.Started()) << pattern;
  return All(search);
}

class FileSearchTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("f");
    MakeFile("f/a.jpg");
    MakeFile("f/B.JPG");
    MakeFile("f/notes");
    MakeFile("f/readonly.txt");
    chmod(Host("f/readonly.txt").c_str(), 0444);
    MakeFile("f/.dotfile");
    MakeDir("f/sub");
    MakeFile("f/sub/deep.jpg");
    MakeLink("f/link.jpg", "a.jpg");
    MakeLink("f/tosub", "sub");
    MakeLink("f/dangling.jpg", "nowhere.jpg");
    MakeLink("f/topipe", "pipe");
    ASSERT_EQ(mkfifo(Host("f/pipe").c_str(), 0644), 0);
  }
};

// A link counts as what it leads to: link.jpg is a file, tosub a folder; a link that leads
// nowhere (or to a pipe) is no ordinary file and is never listed.
TEST_F(FileSearchTest, MaskSelectsTheKindsOfEntry) {
  const Set ordinary = {"a.jpg", "B.JPG", "notes", "readonly.txt", "link.jpg"};
  const struct {
    const char* pattern;
    uint32_t mask;
    Set names;
  } cases[] = {
      {"c:\\f\\", 0, ordinary},
      {"c:\\F\\*.*", 0, ordinary},
      {"c:\\f\\*", 0, ordinary},
      {"c:\\f\\*.jpg", 0, {"a.jpg", "B.JPG", "link.jpg"}},
      {"c:\\f\\?.JPG", 0, {"a.jpg", "B.JPG"}},
      {"c:\\f\\*.", 0, {"notes"}},
      {"c:\\f\\notes.*", 0, {"notes"}},
      {"c:\\f\\A.JPG", 0, {"a.jpg"}},
      {"c:\\f\\sub", 0, {}},
      {"c:\\f\\sub", 16, {"sub"}},
      {"c:\\f\\", 2, {"a.jpg", "B.JPG", "notes", "readonly.txt", "link.jpg", ".dotfile"}},
      {"c:\\f\\",
       16,
       {".", "..", "a.jpg", "B.JPG", "notes", "readonly.txt", "link.jpg", "sub", "tosub"}},
      {"c:\\f\\*.jpg", 16, {"a.jpg", "B.JPG", "link.jpg"}},
      {"c:/f/",
       23,
       {".", "..", "a.jpg", "B.JPG", "notes", "readonly.txt", "link.jpg", "sub", "tosub",
        ".dotfile"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Search(c.pattern, c.mask), c.names) << c.pattern << " " << c.mask;
}

TEST_F(FileSearchTest, DotsComeFirstWithTheFolderBit) {
  win::FileSearch search("c:\\f\\*.*", 16);
  EXPECT_EQ(search.Next(), ".");
  EXPECT_EQ(search.Next(), "..");
}

TEST_F(FileSearchTest, FlaggedEntriesNeedTheirBits) {
  if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes on " << root_;
  MakeFile("f/hidden.txt");
  MakeFile("f/system.txt");
  MakeDir("f/hiddenfolder");
  ASSERT_TRUE(win::SetAttributes("c:\\f\\hidden.txt", win::FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(win::SetAttributes("c:\\f\\system.txt", win::FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(win::SetAttributes("c:\\f\\hiddenfolder", win::FILE_ATTRIBUTE_HIDDEN));
  const Set ordinary = {"a.jpg", "B.JPG", "notes", "readonly.txt", "link.jpg"};
  EXPECT_EQ(Search("c:\\f\\", 0), ordinary);
  Set hidden = ordinary;
  hidden.insert({".dotfile", "hidden.txt"});
  EXPECT_EQ(Search("c:\\f\\", 2), hidden);
  Set system = ordinary;
  system.insert("system.txt");
  EXPECT_EQ(Search("c:\\f\\", 4), system);
  Set folders = ordinary;
  folders.insert({".", "..", "sub", "tosub"});
  EXPECT_EQ(Search("c:\\f\\", 16), folders);
  EXPECT_EQ(Search("c:\\f\\", 23).count("hiddenfolder"), 1u);
  ASSERT_TRUE(win::SetAttributes("c:\\f\\hidden.txt", win::FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(Search("c:\\f\\", 0).count("hidden.txt"), 1u);
}

TEST_F(FileSearchTest, RootWithDoubledBackslashIsTheRoot) {
  MakeFile("top.txt");
  EXPECT_EQ(Search("c:\\\\", 0), (Set{"top.txt"}));
  EXPECT_EQ(Search("c:\\", 0), (Set{"top.txt"}));
}

TEST_F(FileSearchTest, MissingFolderGivesNoSearch) {
  for (const char* pattern : {"c:\\nothing\\", "c:\\f\\a.jpg\\", "q:\\", "", "c:\\f\\..\\"}) {
    win::FileSearch search(pattern, 0);
    EXPECT_FALSE(search.Started()) << pattern;
    EXPECT_EQ(search.Next(), "");
  }
}

TEST_F(FileSearchTest, ForeignBytesAreKept) {
  MakeFile("f/caf\xe9.jpg");
  EXPECT_EQ(Search("c:\\f\\*.jpg", 0).count("caf\xe9.jpg"), 1u);
}

// "a\\b.jpg" cannot be named by a Windows path: "c:\\f\\a\\b.jpg" is the file b.jpg in the
// folder a, so handing the name out would let a rename act on that other file.
TEST_F(FileSearchTest, NamesHoldingABackslashAreLeftOut) {
  MakeFile("f/a\\b.jpg", "cannot be named");
  EXPECT_EQ(Search("c:\\f\\*.jpg", 0), (Set{"a.jpg", "B.JPG", "link.jpg"}));
  win::WIN32_FIND_DATAA data;
  win::HANDLE h = win::FindFirstFileA("c:\\f\\*.*", &data);
  ASSERT_NE(h, win::INVALID_HANDLE_VALUE);
  do EXPECT_STRNE(data.cFileName, "a\\b.jpg");
  while (win::FindNextFileA(h, &data));
  win::FindClose(h);
}

TEST_F(FileSearchTest, MovedSearchGoesOn) {
  win::FileSearch first("c:\\f\\*.jpg", 0);
  const std::string one = first.Next();
  win::FileSearch second = std::move(first);
  Set rest = All(second);
  rest.insert(one);
  EXPECT_EQ(rest, (Set{"a.jpg", "B.JPG", "link.jpg"}));
  EXPECT_FALSE(first.Started());  // NOLINT(bugprone-use-after-move): a moved-from search is empty
  EXPECT_EQ(first.Next(), "");
}

}  // namespace
