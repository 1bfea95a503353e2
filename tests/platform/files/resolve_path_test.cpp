#include <algorithm>
#include <functional>
#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

class ResolvePathTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("Photos");
    MakeDir("Photos/Trip");
    MakeFile("Photos/Trip/a.jpg");
    MakeFile("Report1");
    MakeDir("äpfel");
    MakeDir("αθηνα");
  }
  std::string Resolved(const std::string& winPath) {
    std::string host;
    win::FileError error = win::FileError::Io;
    if (!win::ResolvePath(winPath, host, &error))
      return "error " + std::string(win::Describe(error));
    EXPECT_EQ(error, win::FileError::None);
    return host;
  }
};

struct Case {
  const char* winPath;
  const char* hostRel;
};

TEST_F(ResolvePathTest, MapsWindowsSpellingsOntoTheHostEntry) {
  const Case cases[] = {
      {"c:\\Photos\\Trip\\a.jpg", "Photos/Trip/a.jpg"},
      {"c:/Photos/Trip/a.jpg", "Photos/Trip/a.jpg"},
      {"c:\\Photos\\\\Trip\\\\a.jpg", "Photos/Trip/a.jpg"},
      {"C:\\PHOTOS\\trip\\A.JPG", "Photos/Trip/a.jpg"},
      {"c:\\photos\\trip\\", "Photos/Trip"},
      {"c:\\Report1.", "Report1"},
      {"c:\\report1 . .", "Report1"},
      {"c:\\ÄPFEL", "äpfel"},
      {"c:\\ΑΘΗΝΑ", "αθηνα"},
      {"c:\\photos\\trip\\New.jpg", "Photos/Trip/New.jpg"},
      {"c:\\photos\\Missing\\x.jpg.", "Photos/Missing/x.jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolved(c.winPath), Host(c.hostRel)) << c.winPath;
  EXPECT_EQ(Resolved("c:\\"), c_);
  EXPECT_EQ(Resolved("c:\\\\"), c_);
  EXPECT_EQ(Resolved("C:"), c_);
}

TEST_F(ResolvePathTest, RefusesPathsThatNameNoEntry) {
  const struct {
    const char* winPath;
    win::FileError error;
  } cases[] = {
      {"", win::FileError::NotFound},
      {"photos", win::FileError::NotFound},
      {"\\\\server\\share\\x", win::FileError::NotFound},
      {"1:\\x", win::FileError::NotFound},
      {"z:\\x", win::FileError::NotFound},
      {"c:\\Photos\\..\\Report1", win::FileError::InvalidName},
      {"c:\\Photos\\.\\Trip", win::FileError::InvalidName},
      {"c:\\Photos\\...\\Trip", win::FileError::InvalidName},
      {"c:\\Report1\\inside", win::FileError::NotFound},
  };
  for (const auto& c : cases) {
    std::string host = "unchanged";
    win::FileError error = win::FileError::None;
    EXPECT_FALSE(win::ResolvePath(c.winPath, host, &error)) << c.winPath;
    EXPECT_EQ(error, c.error) << c.winPath;
    EXPECT_EQ(host, "unchanged");
  }
}

TEST_F(ResolvePathTest, ForeignBytesMatchOnlyThemselves) {
  MakeFile("caf\xe9.txt");
  EXPECT_EQ(Resolved("c:\\caf\xe9.txt"), Host("caf\xe9.txt"));
  EXPECT_EQ(Resolved("c:\\CAF\xe9.TXT"), Host("caf\xe9.txt"));
  EXPECT_EQ(Resolved("c:\\caf\xc9.txt"), Host("caf\xc9.txt"));  // another byte: a new name
}

TEST_F(ResolvePathTest, ExactSpellingWinsAmongCaseDistinctSiblings) {
  MakeDir("photos");
  EXPECT_EQ(Resolved("c:\\photos"), Host("photos"));
  EXPECT_EQ(Resolved("c:\\Photos"), Host("Photos"));
  EXPECT_EQ(Resolved("c:\\PHOTOS"), Host("Photos"));  // no exact match: the first in name order
}

// A path whose last name misses as written is looked up in its folder as written; the answers
// are those of a walk from the drive's root, through a linked folder and a remembered spelling.
TEST_F(ResolvePathTest, MissingLastNameIsLookedUpInTheFolderAsWritten) {
  MakeLink("LinkTrip", Host("Photos/Trip"));
  MakeDir("photos");
  win::RememberSpelling("c:\\Photos");
  const std::string notFound = std::string("error ") + win::Describe(win::FileError::NotFound);
  const struct {
    const char* winPath;
    std::string expected;
  } cases[] = {
      {"c:\\Photos\\Trip\\A.JPG", Host("Photos/Trip/a.jpg")},
      // "photos" names a folder as written, and the remembered "Photos" does not stand for it.
      {"c:\\photos\\Trip\\A.JPG", Host("photos/Trip/A.JPG")},
      {"c:\\PHOTOS\\trip\\A.JPG", Host("Photos/Trip/a.jpg")},
      {"c:\\Photos\\Trip\\a.jpg. ", Host("Photos/Trip/a.jpg")},
      {"c:\\LinkTrip\\A.JPG", Host("LinkTrip/a.jpg")},
      {"c:\\Photos\\Trip\\New.jpg", Host("Photos/Trip/New.jpg")},
      {"c:\\Photos\\Trip\\a.jpg\\x", notFound},
      {"c:\\Report1\\x", notFound},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolved(c.winPath), c.expected) << c.winPath;
  win::RememberSpelling("c:\\photos");
}

// A lowered path that names no entry as written names the folder the user chose among its case
// twins; one that names an entry as written names that entry, whatever was chosen before.
TEST_F(ResolvePathTest, LoweredPathNamesTheFolderTheUserChoseOnlyWhereItNamesNoneItself) {
  MakeDir("PHOTOS");
  MakeFile("PHOTOS/other.jpg");
  win::RememberSpelling("c:\\Photos");
  EXPECT_EQ(Resolved("c:\\photos"), Host("Photos"));
  EXPECT_EQ(Resolved("c:\\photos\\trip\\a.jpg"), Host("Photos/Trip/a.jpg"));
  EXPECT_EQ(Resolved("c:\\Photos"), Host("Photos"));
  win::RememberSpelling("c:\\PHOTOS");
  EXPECT_EQ(Resolved("c:\\photos"), Host("PHOTOS"));
  MakeDir("photos");
  EXPECT_EQ(Resolved("c:\\photos"), Host("photos"));
  EXPECT_EQ(Resolved("c:\\Photos"), Host("Photos"));
}

TEST_F(ResolvePathTest, SearchesHandOutTheFolderSpelling) {
  MakeDir("PHOTOS");
  MakeDir("Music");
  MakeDir("MUSIC");
  EXPECT_EQ(Resolved("c:\\photos"), Host("PHOTOS"));
  EXPECT_EQ(Resolved("c:\\music"), Host("MUSIC"));

  win::FileSearch search("c:\\Photos\\Trip\\", 0);
  ASSERT_TRUE(search.Started());
  EXPECT_EQ(Resolved("c:\\photos\\trip"), Host("Photos/Trip"));
  EXPECT_EQ(Resolved("c:\\photos"), Host("Photos"));

  win::WIN32_FIND_DATAA data;
  win::HANDLE h = win::FindFirstFileA("c:\\Music\\*.*", &data);
  ASSERT_NE(h, win::INVALID_HANDLE_VALUE);
  win::FindClose(h);
  EXPECT_EQ(Resolved("c:\\music"), Host("Music"));
}

TEST_F(ResolvePathTest, RememberedSpellingThatIsGoneIsIgnored) {
  win::RememberSpelling("c:\\PhotoS");
  EXPECT_EQ(Resolved("c:\\photos"), Host("Photos"));
}

TEST_F(ResolvePathTest, SpellingMemoryIsBounded) {
  MakeDir("photos");
  win::RememberSpelling("c:\\Photos");
  for (int i = 0; i < 5000; ++i) win::RememberSpelling("c:\\Folder" + std::to_string(i));
  EXPECT_EQ(Resolved("c:\\photos"), Host("photos"));
}

TEST_F(ResolvePathTest, SeesChangesOnDiskBetweenCalls) {
  EXPECT_EQ(Resolved("c:\\NEWFOLDER"), Host("NEWFOLDER"));
  MakeDir("newFolder");
  EXPECT_EQ(Resolved("c:\\NEWFOLDER"), Host("newFolder"));
  ASSERT_EQ(rename(Host("newFolder").c_str(), Host("NewFolder2").c_str()), 0);
  EXPECT_EQ(Resolved("c:\\newfolder2"), Host("NewFolder2"));
  EXPECT_EQ(Resolved("c:\\NEWFOLDER"), Host("NEWFOLDER"));
}

// Paths in one folder are resolved one after another (a pass over its files); what was worked out
// for the folder never outlives the spelling memory, the mounts or the drive table it came from.
TEST_F(ResolvePathTest, AFolderAskedForAgainFollowsEveryChange) {
  MakeDir("PHOTOS");
  for (const char* file : {"Photos/x.jpg", "Photos/y.jpg", "PHOTOS/x.jpg", "PHOTOS/y.jpg"})
    MakeFile(file);
  win::RememberSpelling("c:\\Photos");
  EXPECT_EQ(Resolved("c:\\photos\\x.jpg"), Host("Photos/x.jpg"));
  win::RememberSpelling("c:\\PHOTOS");
  EXPECT_EQ(Resolved("c:\\photos\\y.jpg"), Host("PHOTOS/y.jpg"));
  // The drive's root holds the windows folder's mount one level down.
  EXPECT_EQ(Resolved("c:\\Report1"), Host("Report1"));
  EXPECT_EQ(Resolved("c:\\windows"), windows_);
  const std::string other = root_ + "/other";
  ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((other + "/photos").c_str(), 0755), 0);
  win::SetDriveTable("c:=" + other);
  EXPECT_EQ(Resolved("c:\\photos\\x.jpg"), other + "/photos/x.jpg");
}

// Once a missing name was asked for in a folder, its names are indexed and whether a path in it
// exists is asked relative to the folder. Every change another program makes meanwhile is seen:
// a name made as asked or in another case, a name gone, a folder, links, and the folder itself
// replaced by another one under the same path.
TEST_F(ResolvePathTest, ExistenceInAnIndexedFolderFollowsAnotherProgramsChanges) {
  const std::string trip = "c:\\Photos\\Trip\\";
  ASSERT_FALSE(win::FileExists(trip + "missing.jpg"));
  ASSERT_TRUE(win::FileExists(trip + "a.jpg"));
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* name;
    bool file, folder;
  };
  const std::string host = Host("Photos/Trip");
  const Step steps[] = {
      {"made as asked", [&] { MakeFile("Photos/Trip/missing.jpg"); }, "missing.jpg", true, false},
      {"made in capitals", [&] { MakeFile("Photos/Trip/Other.JPG"); }, "other.jpg", true, false},
      {"asked in capitals", [] {}, "OTHER.jpg", true, false},
      {"removed", [&] { ASSERT_EQ(unlink((host + "/a.jpg").c_str()), 0); }, "a.jpg", false, false},
      {"a folder", [&] { MakeDir("Photos/Trip/sub"); }, "sub", false, true},
      {"a link to the folder", [&] { MakeLink("Photos/Trip/up", "sub"); }, "up", false, true},
      {"a link to a file", [&] { MakeLink("Photos/Trip/ln", "missing.jpg"); }, "ln", true, false},
      {"a link that leads nowhere", [&] { MakeLink("Photos/Trip/gone", "nothing"); }, "gone", true,
       false},
      {"with a trailing dot", [] {}, "missing.jpg.", true, false},
      {"the folder replaced",
       [&] {
         ASSERT_EQ(rename(host.c_str(), (host + ".old").c_str()), 0);
         MakeDir("Photos/Trip");
         MakeFile("Photos/Trip/fresh.jpg");
       },
       "missing.jpg", false, false},
      {"the old folder's other name", [] {}, "other.jpg", false, false},
      {"the new folder's file", [] {}, "fresh.jpg", true, false},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(win::FileExists(trip + step.name), step.file) << step.what << ": " << step.name;
    EXPECT_EQ(win::FolderExists(trip + step.name), step.folder) << step.what << ": " << step.name;
    // A missing name asked for again keeps the folder's names indexed.
    EXPECT_FALSE(win::FileExists(trip + "never.jpg")) << step.what;
  }
}

// A file opened for reading is the entry that resolving names, also once its folder is kept from
// an earlier read: a lowered name that names no entry as written follows its remembered spelling,
// any other is taken as written.
TEST_F(ResolvePathTest, ReadingInAFolderReadBeforeOpensTheEntryResolvingNames) {
  for (const char* file :
       {"Photos/Trip/b.JPG", "Photos/Trip/B.jpg", "Photos/Trip/c.jpg", "Photos/Trip/C.jpg"}) {
    MakeFile(file, file);
  }
  win::RememberSpelling("c:\\Photos\\Trip\\B.jpg");
  std::string bytes;
  ASSERT_TRUE(win::ReadFileBytes("c:\\Photos\\Trip\\a.jpg", bytes));
  for (const char* path : {"c:\\Photos\\Trip\\b.jpg", "c:\\Photos\\Trip\\c.jpg",
                           "c:\\Photos\\Trip\\C.jpg", "c:\\Photos\\Trip\\B.jpg"}) {
    ASSERT_TRUE(win::ReadFileBytes(path, bytes)) << path;
    EXPECT_EQ(Host(bytes), Resolved(path)) << path;
  }
  EXPECT_EQ(Resolved("c:\\Photos\\Trip\\b.jpg"), Host("Photos/Trip/B.jpg"));
}

// Once a folder is kept, a path in it that steps up or out is still refused, however it is
// written after the folder.
TEST_F(ResolvePathTest, AFolderReadBeforeLetsNoPathStepOutOfIt) {
  MakeFile("Photos/b.jpg", "outside");
  std::string bytes;
  ASSERT_TRUE(win::ReadFileBytes("c:\\Photos\\Trip\\a.jpg", bytes));
  for (const char* path :
       {"c:\\Photos\\Trip\\..\\b.jpg", "c:\\Photos\\Trip\\..", "c:\\Photos\\Trip\\.\\..\\b.jpg",
        "c:\\Photos\\Trip\\x/../../b.jpg", "c:\\Photos\\Trip\\../b.jpg"}) {
    EXPECT_FALSE(win::ReadFileBytes(path, bytes)) << path;
  }
}

TEST_F(ResolvePathTest, WindowsFolderLivesInItsOwnMountMadeOnDemand) {
  EXPECT_EQ(Resolved("c:\\Windows\\Temp\\corvane"), windows_ + "/Temp/corvane");
  struct stat st {};
  ASSERT_EQ(stat(windows_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ResolvePathTest, ToWinPathIsTheWayBack) {
  const Case cases[] = {
      {"c:\\Photos\\Trip", "Photos/Trip"},
      {"c:\\Photos\\Trip\\a.jpg", "Photos//Trip/a.jpg/"},
      {"c:\\", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(win::ToWinPath(Host(c.hostRel)), c.winPath) << c.hostRel;
  EXPECT_EQ(win::ToWinPath(windows_ + "/temp"), "c:\\windows\\temp");
  EXPECT_EQ(win::ToWinPath(c_ + "x"), "");
  EXPECT_EQ(win::ToWinPath("/etc"), "");
  EXPECT_EQ(win::ToWinPath("relative/path"), "");
  EXPECT_EQ(win::ToWinPath(Host("a\\b")), "") << "no Windows path names it";
}

TEST_F(ResolvePathTest, AppPathIsTheProgramsFolder) {
  win::SetDriveTable("c:=/");
  const std::string app = win::AppPath();
  ASSERT_FALSE(app.empty());
  EXPECT_EQ(app.rfind("c:\\", 0), 0u) << app;
  EXPECT_NE(app.back(), '\\');
  EXPECT_TRUE(win::FolderExists(app));
  win::SetAppPath("c:\\program");
  EXPECT_EQ(win::AppPath(), "c:\\program");
}

// A sandbox's table, or a user's own, that leaves the program's folder out: the folder is still
// found by its host path, so settings.ini, exif.ini and the help are read from beside the program.
TEST_F(ResolvePathTest, AppPathReachesAProgramFolderThatLiesOnNoDrive) {
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  const std::string folder = std::string(exe).substr(0, std::string(exe).rfind('/'));
  ASSERT_NE(folder.rfind(root_, 0), 0u) << "the test program lies in its own sandbox";

  const std::string app = win::AppPath();
  EXPECT_EQ(app, "c:\\program files\\corvane");
  EXPECT_TRUE(win::FolderExists(app));
  EXPECT_EQ(Resolved(app + "\\settings.ini"), folder + "/settings.ini");
  EXPECT_EQ(win::ToWinPath(folder), app);
  // The table itself stays as given: the program's folder is no drive of its own.
  EXPECT_EQ(win::DriveTable().size(), 2u);
  EXPECT_EQ(win::DriveList(), (std::vector<std::string>{"c:"}));

  // A table that holds the folder names it on its drive, as before.
  win::SetDriveTable("c:=/");
  std::string onC = "c:" + folder;
  std::replace(onC.begin(), onC.end(), '/', '\\');
  EXPECT_EQ(win::AppPath(), onC);
}

}  // namespace
