// A rename pass over one folder keeps RenameEntry's rules with the names it read once: its own
// renames keep them exact, and what another program does meanwhile is still never overwritten
// nor left beside a new name that differs from it only in case.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/files/sandbox.h"

namespace {

// Every case runs twice: with the exclusive rename and with the path of file systems without it.
class FolderRenamesTest : public Sandbox, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    win::ForceRenameFallback(GetParam());
    MakeDir("g");
    for (int i = 0; i < 300; ++i) MakeFile("g/img_" + N(i) + ".jpg", N(i));
    MakeFile("g/loose.jpg", "L");
    MakeDir("g/Sub");
  }
  static std::string N(int i) { return std::to_string(i); }
  // What another program does to the folder, straight on the host.
  void Other(const std::string& name, const std::string& content = "other") const {
    MakeFile("g/" + name, content);
  }
};

TEST_P(FolderRenamesTest, ItsOwnRenamesKeepTheCaseCheckExact) {
  win::FolderRenames pass("c:\\g\\");
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(pass.Rename("img_" + N(i) + ".jpg", "Trip_" + N(i) + ".jpg")) << i;
  }
  const struct {
    const char* from;
    const char* to;
    win::FileError error;
  } cases[] = {
      {"loose.jpg", "TRIP_7.JPG", win::FileError::AlreadyExists},    // made by the pass
      {"loose.jpg", "trip_299.jpg", win::FileError::AlreadyExists},  // the last one made
      {"loose.jpg", "Trip_0.jpg", win::FileError::AlreadyExists},    // the very name
      {"loose.jpg", "SUB", win::FileError::AlreadyExists},           // a folder read at the start
      {"Trip_8.jpg", "trip_9.JPG", win::FileError::AlreadyExists},
      {"loose.jpg", "a\\b.jpg", win::FileError::InvalidName},
      {"loose.jpg", "IMG_7.JPG", win::FileError::None},    // freed by the pass
      {"Trip_5.jpg", "TRIP_5.JPG", win::FileError::None},  // the same file in another case
      {"TRIP_5.JPG", "Trip_5.jpg.", win::FileError::None},
      {"Sub", "Folder", win::FileError::None},
      {"Trip_6.jpg", "sub", win::FileError::None},  // the folder's old name is free again
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pass.Rename(c.from, c.to).error, c.error) << c.from << " -> " << c.to;
  }
  EXPECT_TRUE(pass.Finish().empty());
  const std::set<std::string> names = Names("g");
  EXPECT_EQ(names.size(), 302u);
  for (const char* name : {"IMG_7.JPG", "Trip_5.jpg", "Folder", "sub", "Trip_299.jpg"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
  EXPECT_EQ(Content("g/IMG_7.JPG"), "L");
  EXPECT_EQ(Content("g/Trip_5.jpg"), "5");
  EXPECT_EQ(Content("g/sub"), "6");
  EXPECT_EQ(Content("g/Trip_42.jpg"), "42");
}

// A name already there in two spellings blocks both, and a name given as another spelling of the
// file on disk is still found.
TEST_P(FolderRenamesTest, FolderHeldTwinsAndOtherSpellings) {
  Other("A.jpg", "upper");
  Other("a.jpg", "lower");
  win::FolderRenames pass("c:\\g");
  EXPECT_EQ(pass.Rename("A.jpg", "a.JPG").error, win::FileError::AlreadyExists);
  EXPECT_EQ(pass.Rename("loose.jpg", "A.JPG").error, win::FileError::AlreadyExists);
  EXPECT_TRUE(pass.Rename("LOOSE.JPG", "kept.jpg"));
  EXPECT_EQ(pass.Rename("img_1.jpg", "KEPT.jpg").error, win::FileError::AlreadyExists);
  EXPECT_TRUE(pass.Rename("img_1.jpg", "one.jpg"));
  EXPECT_EQ(pass.Rename("missing.jpg", "two.jpg").error, win::FileError::NotFound);
  EXPECT_TRUE(pass.Finish().empty());
  EXPECT_EQ(Content("g/kept.jpg"), "L");
  EXPECT_EQ(Content("g/one.jpg"), "1");
  EXPECT_EQ(Content("g/A.jpg"), "upper");
  EXPECT_EQ(Content("g/a.jpg"), "lower");
}

TEST_P(FolderRenamesTest, AnotherProgramsNamesAreNeverOverwrittenNorLeftAsTwins) {
  win::FolderRenames pass("c:\\g");
  ASSERT_TRUE(pass.Rename("img_0.jpg", "Trip_0.jpg"));
  // After the pass read the folder: the very name asked for, a name that differs from one the
  // pass is about to give only in case, one that differs from a name it gave, and a file taken
  // away.
  Other("Trip_1.jpg");
  Other("TRIP_2.JPG");
  Other("trip_0.jpg");
  ASSERT_EQ(unlink(Host("g/img_4.jpg").c_str()), 0);
  EXPECT_EQ(pass.Rename("img_1.jpg", "Trip_1.jpg").error, win::FileError::AlreadyExists);
  EXPECT_TRUE(pass.Rename("img_2.jpg", "Trip_2.jpg"));
  EXPECT_EQ(pass.Rename("img_4.jpg", "Trip_4.jpg").error, win::FileError::NotFound);
  ASSERT_TRUE(pass.Rename("img_3.jpg", "Trip_3.jpg"));
  // A twin whose file cannot have its old name back, since that was taken too: nothing is
  // replaced, the pass's file keeps its new name.
  Other("trip_3.JPG");
  Other("img_3.jpg", "other 3");
  ASSERT_TRUE(pass.Rename("img_5.jpg", "Trip_5.jpg"));

  std::vector<std::string> back = pass.Finish();
  std::sort(back.begin(), back.end());
  EXPECT_EQ(back, (std::vector<std::string>{"img_0.jpg", "img_2.jpg"}));
  EXPECT_EQ(Content("g/img_0.jpg"), "0");
  EXPECT_EQ(Content("g/img_1.jpg"), "1");
  EXPECT_EQ(Content("g/img_2.jpg"), "2");
  EXPECT_EQ(Content("g/Trip_3.jpg"), "3");
  EXPECT_EQ(Content("g/Trip_5.jpg"), "5");
  for (const char* theirs : {"Trip_1.jpg", "TRIP_2.JPG", "trip_0.jpg", "trip_3.JPG"}) {
    EXPECT_EQ(Content(std::string("g/") + theirs), "other") << theirs;
  }
  EXPECT_EQ(Content("g/img_3.jpg"), "other 3");
  EXPECT_FALSE(Exists("g/Trip_0.jpg"));
  EXPECT_FALSE(Exists("g/Trip_2.jpg"));
}

// A pass may take the folder's names from a listing read before, but only while the folder is
// the one read and unchanged since: a name another program made or took away between the listing
// and the pass counts as it does for a pass that reads the folder itself.
TEST_P(FolderRenamesTest, ANamesListingStandsForTheFolderOnlyWhileItIsUnchanged) {
  const struct {
    const char* what;
    const char* made;      // a name another program makes meanwhile, or ""
    const char* taken;     // a name another program takes away meanwhile, or ""
    win::FileError twin;   // img_1.jpg renamed to Trip_1.jpg, beside a TRIP_1.JPG made meanwhile
    win::FileError freed;  // loose.jpg renamed to IMG_0.JPG, whose img_0.jpg went meanwhile
  } cases[] = {
      {"nothing", "", "", win::FileError::None, win::FileError::AlreadyExists},
      {"a twin made", "TRIP_1.JPG", "", win::FileError::AlreadyExists,
       win::FileError::AlreadyExists},
      {"a name freed", "", "img_0.jpg", win::FileError::None, win::FileError::None},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string folder = "f" + N(k++);
    MakeDir(folder);
    for (const char* name : {"img_0.jpg", "img_1.jpg", "loose.jpg"}) MakeFile(folder + "/" + name);
    const std::string win = "c:\\" + folder;
    std::vector<win::ListedEntry> listing;
    win::FolderState state;
    ASSERT_TRUE(win::ListFolderEntries(win, listing, &state));
    if (!state.reusable) GTEST_SKIP() << "the sandbox's file system keeps no fine change times";
    EXPECT_TRUE(win::FolderUnchanged(win + "\\", state));
    if (*c.made != '\0') MakeFile(folder + "/" + c.made, "other");
    if (*c.taken != '\0') {
      ASSERT_EQ(unlink(Host(folder + "/" + c.taken).c_str()), 0);
    }
    win::FolderRenames pass(win, listing, state);
    EXPECT_EQ(pass.Rename("img_1.jpg", "Trip_1.jpg").error, c.twin) << c.what;
    EXPECT_EQ(pass.Rename("loose.jpg", "IMG_0.JPG").error, c.freed) << c.what;
    // The pass's last reading of the folder, and whether it still stands for the folder.
    std::vector<win::ListedEntry> after;
    win::FolderState afterState;
    EXPECT_TRUE(pass.Finish(after, afterState).empty()) << c.what;
    const bool renamed = c.twin == win::FileError::None || c.freed == win::FileError::None;
    EXPECT_EQ(afterState.reusable, renamed) << c.what;
    if (!renamed) continue;
    std::vector<win::ListedEntry> fresh;
    ASSERT_TRUE(win::ListFolderEntries(win, fresh));
    EXPECT_EQ(after.size(), fresh.size()) << c.what;
    EXPECT_TRUE(win::FolderUnchanged(win, afterState)) << c.what;
    MakeFile(folder + "/late.jpg");
    EXPECT_FALSE(win::FolderUnchanged(win, afterState)) << c.what;
  }
}

// What vouches for a listing: the folder that the path names, unchanged. A folder put in its
// place, or one whose entries carry flags or which holds a link, is read again.
TEST_P(FolderRenamesTest, AFolderStateVouchesOnlyForTheFolderAsItWasRead) {
  std::vector<win::ListedEntry> listing;
  win::FolderState state;
  ASSERT_TRUE(win::ListFolderEntries("c:\\g", listing, &state));
  if (!state.reusable) GTEST_SKIP() << "the sandbox's file system keeps no fine change times";
  ASSERT_EQ(rename(Host("g").c_str(), Host("old").c_str()), 0);
  MakeDir("g");
  EXPECT_FALSE(win::FolderUnchanged("c:\\g", state));
  EXPECT_FALSE(win::FolderUnchanged("c:\\old", state)) << "renaming a folder changes it";

  ASSERT_TRUE(win::ListFolderEntries("c:\\g", listing, &state));
  EXPECT_TRUE(state.reusable);
  MakeLink("g/link.jpg", "../old/loose.jpg");
  ASSERT_TRUE(win::ListFolderEntries("c:\\g", listing, &state));
  EXPECT_FALSE(state.reusable);
  EXPECT_FALSE(win::FolderUnchanged("c:\\g", state));
  ASSERT_EQ(unlink(Host("g/link.jpg").c_str()), 0);
  MakeFile("g/flagged.jpg");
  if (!win::SetAttributes("c:\\g\\flagged.jpg", win::FILE_ATTRIBUTE_HIDDEN)) {
    GTEST_SKIP() << "no extended attributes here";
  }
  ASSERT_TRUE(win::ListFolderEntries("c:\\g", listing, &state));
  EXPECT_FALSE(state.reusable);
}

// The layer's other calls see the pass's renames, during the pass and after it.
TEST_P(FolderRenamesTest, TheLayerSeesThePassRenames) {
  ASSERT_EQ(win::RenameEntry("c:\\g\\img_9.jpg", "c:\\g\\nine.jpg").error, win::FileError::None);
  {
    win::FolderRenames pass("c:\\g");
    ASSERT_TRUE(pass.Rename("nine.jpg", "Nine_Again.jpg"));
    EXPECT_EQ(win::RenameEntry("c:\\g\\loose.jpg", "c:\\g\\NINE_AGAIN.JPG").error,
              win::FileError::AlreadyExists);
    EXPECT_TRUE(win::FileExists("c:\\g\\nine_again.jpg"));
  }
  EXPECT_FALSE(win::FileExists("c:\\g\\nine.jpg"));
  EXPECT_TRUE(win::RenameEntry("c:\\g\\NINE_again.jpg", "c:\\g\\nine.jpg"));
  EXPECT_EQ(Content("g/nine.jpg"), "9");
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderRenamesTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "LinkFallback" : "Exclusive";
                         });

}  // namespace
