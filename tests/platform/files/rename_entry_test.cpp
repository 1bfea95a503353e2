#include <sys/stat.h>

#include <string>

#include "platform/files/files_internal.h"
#include "tests/platform/files/sandbox.h"

namespace {

// Every case runs twice: with the exclusive rename and with the link-and-unlink path of file
// systems that lack it.
class RenameEntryTest : public Sandbox, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    win::ForceRenameFallback(GetParam());
    MakeDir("f");
    MakeFile("f/a.jpg", "A");
    MakeFile("f/b.jpg", "B");
    MakeDir("f/Sub");
    MakeFile("f/Sub/inner.txt", "I");
    MakeDir("f/Empty");
    MakeDir("g");
  }
};

TEST_P(RenameEntryTest, RenamesToAFreeName) {
  const struct {
    const char* from;
    const char* to;
    std::set<std::string> f;
  } cases[] = {
      {"c:\\f\\a.jpg", "c:\\f\\c.jpg", {"b.jpg", "c.jpg", "Sub", "Empty"}},
      {"c:\\F\\C.JPG", "c:\\f\\d.jpg.", {"b.jpg", "d.jpg", "Sub", "Empty"}},
      {"c:\\f\\d.jpg", "c:\\f\\A.JPG", {"b.jpg", "A.JPG", "Sub", "Empty"}},
      {"c:\\f\\sub", "c:\\f\\Renamed", {"b.jpg", "A.JPG", "Renamed", "Empty"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(win::RenameEntry(c.from, c.to)) << c.from << " -> " << c.to;
    EXPECT_EQ(Names("f"), c.f) << c.to;
  }
  EXPECT_EQ(Content("f/A.JPG"), "A");
  EXPECT_EQ(Content("f/Renamed/inner.txt"), "I");
}

TEST_P(RenameEntryTest, NeverReplacesAnExistingEntry) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"c:\\f\\a.jpg", "c:\\f\\b.jpg"}, {"c:\\f\\a.jpg", "c:\\f\\B.JPG"},
      {"c:\\f\\a.jpg", "c:\\f\\sub"},   {"c:\\f\\Sub", "c:\\f\\Empty"},
      {"c:\\f\\Sub", "c:\\f\\EMPTY"},   {"c:\\f\\Empty", "c:\\f\\a.jpg"},
  };
  const std::set<std::string> before = Names("f");
  for (const auto& c : cases) {
    EXPECT_EQ(win::RenameEntry(c.from, c.to).error, win::FileError::AlreadyExists)
        << c.from << " -> " << c.to;
  }
  EXPECT_EQ(Names("f"), before);
  EXPECT_EQ(Content("f/a.jpg"), "A");
  EXPECT_EQ(Content("f/b.jpg"), "B");
  EXPECT_EQ(Content("f/Sub/inner.txt"), "I");
}

TEST_P(RenameEntryTest, ChangesOnlyTheCaseOfTheSameFile) {
  ASSERT_TRUE(win::RenameEntry("c:\\f\\a.jpg", "c:\\f\\A.JPG"));
  ASSERT_TRUE(win::RenameEntry("c:\\f\\Sub", "c:\\f\\SUB"));
  EXPECT_EQ(Names("f"), (std::set<std::string>{"A.JPG", "b.jpg", "SUB", "Empty"}));
  EXPECT_TRUE(win::RenameEntry("c:\\f\\b.jpg", "c:\\f\\b.jpg")) << "the same name is no change";
  EXPECT_EQ(Content("f/A.JPG"), "A");
}

TEST_P(RenameEntryTest, ACaseVariantThatIsAnotherFileStops) {
  MakeFile("f/A.JPG", "other");
  EXPECT_EQ(win::RenameEntry("c:\\f\\a.jpg", "c:\\f\\A.jpg").error, win::FileError::AlreadyExists);
  EXPECT_EQ(Content("f/A.JPG"), "other");
  EXPECT_EQ(Content("f/a.jpg"), "A");
}

// Many renames in one folder keep the layer's knowledge of its names exact.
TEST_P(RenameEntryTest, ManyRenamesKeepTheCaseCheckExact) {
  for (int i = 0; i < 300; ++i) MakeFile("g/img_" + std::to_string(i) + ".jpg", std::to_string(i));
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_TRUE(win::RenameEntry("c:\\g\\img_" + n + ".jpg", "c:\\g\\Trip_" + n + ".jpg")) << i;
  }
  MakeFile("g/loose.jpg", "L");
  for (const char* taken : {"c:\\g\\TRIP_7.JPG", "c:\\g\\trip_299.jpg", "c:\\g\\Trip_0.jpg"}) {
    EXPECT_EQ(win::RenameEntry("c:\\g\\loose.jpg", taken).error, win::FileError::AlreadyExists)
        << taken;
  }
  EXPECT_TRUE(win::RenameEntry("c:\\g\\loose.jpg", "c:\\g\\IMG_7.JPG"));
  EXPECT_EQ(Names("g").size(), 301u);
  EXPECT_EQ(Content("g/Trip_42.jpg"), "42");
}

TEST_P(RenameEntryTest, MovesIntoAnotherFolderAndRenamesLinksAsLinks) {
  MakeLink("f/link", "a.jpg");
  ASSERT_TRUE(win::RenameEntry("c:\\f\\b.jpg", "c:\\g\\b.jpg"));
  ASSERT_TRUE(win::RenameEntry("c:\\f\\link", "c:\\f\\link2"));
  EXPECT_EQ(Names("g"), (std::set<std::string>{"b.jpg"}));
  EXPECT_TRUE(IsLink("f/link2"));
  EXPECT_EQ(Content("f/a.jpg"), "A");
}

TEST_P(RenameEntryTest, FailuresLeaveTheSourceAlone) {
  const struct {
    const char* from;
    const char* to;
    win::FileError error;
  } cases[] = {
      {"c:\\f\\missing", "c:\\f\\x", win::FileError::NotFound},
      {"c:\\f\\a.jpg", "c:\\nofolder\\x", win::FileError::NotFound},
      {"c:\\f\\a.jpg", "c:\\f\\a.jpg\\x", win::FileError::NotAFolder},
      {"c:\\f\\a.jpg", "c:\\f\\x?", win::FileError::InvalidName},
      {"c:\\", "c:\\x", win::FileError::AccessDenied},
      {"c:\\f\\a.jpg", "c:\\windows", win::FileError::AlreadyExists},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win::RenameEntry(c.from, c.to).error, c.error) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(Content("f/a.jpg"), "A");
}

TEST_P(RenameEntryTest, AFolderIsNotMovedIntoItself) {
  EXPECT_FALSE(win::RenameEntry("c:\\f\\Sub", "c:\\f\\Sub\\Deeper"));
  EXPECT_EQ(Names("f/Sub"), (std::set<std::string>{"inner.txt"}));
}

// The last guard, below the layer's own look-up: a target that appeared meanwhile is not replaced,
// not even an empty folder, which a plain rename would replace.
TEST_P(RenameEntryTest, HostRenameRefusesATargetThatAppeared) {
  EXPECT_EQ(win::detail::RenameNoReplace(Host("f/a.jpg"), Host("f/b.jpg"), false), EEXIST);
  EXPECT_EQ(win::detail::RenameNoReplace(Host("f/Sub"), Host("f/Empty"), true), EEXIST);
  EXPECT_EQ(Content("f/a.jpg"), "A");
  EXPECT_EQ(Content("f/b.jpg"), "B");
  EXPECT_EQ(Names("f/Sub"), (std::set<std::string>{"inner.txt"}));
  EXPECT_EQ(win::detail::RenameNoReplace(Host("f/a.jpg"), Host("f/c.jpg"), false), 0);
  EXPECT_EQ(win::detail::RenameNoReplace(Host("f/Sub"), Host("f/Sub2"), true), 0);
  EXPECT_EQ(Names("f"), (std::set<std::string>{"b.jpg", "c.jpg", "Sub2", "Empty"}));
}

// A finished copy takes the place of the old one in one call; a failure changes nothing.
TEST_P(RenameEntryTest, ExchangeSwapsTwoEntries) {
  MakeDir("f/Other");
  MakeFile("f/Other/new.txt", "N");
  ASSERT_TRUE(win::ExchangeEntries("c:\\f\\Other", "c:\\f\\Sub"));
  EXPECT_EQ(Names("f/Sub"), (std::set<std::string>{"new.txt"}));
  EXPECT_EQ(Names("f/Other"), (std::set<std::string>{"inner.txt"}));
  EXPECT_EQ(Names("f"), (std::set<std::string>{"a.jpg", "b.jpg", "Sub", "Other", "Empty"}));
  EXPECT_TRUE(win::FileExists("c:\\f\\sub\\new.txt")) << "the folder index follows the swap";
  EXPECT_EQ(win::ExchangeEntries("c:\\f\\Sub", "c:\\f\\missing").error, win::FileError::NotFound);
  win::InjectFault(1, win::FileError::DiskFull);
  EXPECT_EQ(win::ExchangeEntries("c:\\f\\Sub", "c:\\f\\Other").error, win::FileError::DiskFull);
  EXPECT_EQ(Names("f/Sub"), (std::set<std::string>{"new.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, RenameEntryTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "LinkFallback" : "Exclusive";
                         });

}  // namespace

namespace {

// A host name that no Windows name may be is carried, never made: a name given back keeps it; a
// new name holding it is refused. Neither replaces.
class CarriedNameTest : public Sandbox {};

TEST_F(CarriedNameTest, HostNamesAreCarriedButNeverMade) {
  MakeDir("a");
  MakeDir("b");
  MakeFile("a/12:30.jpg", "noon");
  ASSERT_TRUE(win::RenameEntry("c:\\a\\12:30.jpg", "c:\\a\\n1.jpg").ok());
  EXPECT_EQ(win::RenameEntry("c:\\a\\n1.jpg", "c:\\a\\12:30.jpg").error,
            win::FileError::InvalidName);
  MakeFile("a/12:30.JPG", "other");
  EXPECT_EQ(win::RestoreEntryName("c:\\a\\n1.jpg", "c:\\a\\12:30.jpg").error,
            win::FileError::AlreadyExists);
  ASSERT_EQ(unlink(Host("a/12:30.JPG").c_str()), 0);
  EXPECT_TRUE(win::RestoreEntryName("c:\\a\\n1.jpg", "c:\\a\\12:30.jpg").ok());
  EXPECT_EQ(Content("a/12:30.jpg"), "noon");
  EXPECT_EQ(win::RestoreEntryName("c:\\a\\12:30.jpg", "c:\\a\\..\\x").error,
            win::FileError::InvalidName);
}

}  // namespace
