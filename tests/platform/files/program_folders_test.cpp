// Where the program keeps settings.ini and reads its help: beside the executable in a build,
// in the user's configuration folder and PREFIX/share/corvane once installed.
#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/files/files_internal.h"
#include "tests/platform/files/sandbox.h"

namespace {

class ProgramFoldersTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    Keep("XDG_CONFIG_HOME");
    Keep("XDG_CONFIG_DIRS");
    Keep("HOME");
    setenv("XDG_CONFIG_HOME", Host("home/.config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (Host("etc/site") + ":" + Host("etc/xdg")).c_str(), 1);
    MakeDir("home");
    for (const char* dir : {"etc", "etc/site", "etc/xdg", "etc/xdg/corvane", "usr", "usr/bin",
                            "usr/share", "usr/share/corvane", "build"}) {
      MakeDir(dir);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : kept_) {
      if (value.has_value()) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    Sandbox::TearDown();
  }
  void Keep(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::string UserFolder() const { return Host("home/.config/corvane"); }

  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST_F(ProgramFoldersTest, BuildFolderKeepsEverythingBesideTheProgram) {
  const win::detail::ProgramFolders f = win::detail::ProgramFoldersOf(Host("build"));
  EXPECT_TRUE(f.ownFolder);
  EXPECT_EQ(f.settings, Host("build"));
  EXPECT_EQ(f.files, Host("build"));
  win::detail::PrepareProgramFolders(f, {"settings.ini"});
  EXPECT_FALSE(Exists("home/.config")) << "a build never touches the user's folder";
}

TEST_F(ProgramFoldersTest, InstalledProgramUsesTheUsersConfigurationFolder) {
  // Even a user who may write PREFIX/bin (root, or PREFIX under the home folder) keeps settings
  // out of it.
  const win::detail::ProgramFolders f = win::detail::ProgramFoldersOf(Host("usr/bin"));
  EXPECT_FALSE(f.ownFolder);
  EXPECT_EQ(f.settings, UserFolder());
  EXPECT_EQ(f.files, Host("usr/share/corvane"));
}

TEST_F(ProgramFoldersTest, ReadOnlyFolderOfItsOwnSendsOnlyTheSettingsAway) {
  MakeDir("opt");
  ASSERT_EQ(chmod(Host("opt").c_str(), 0555), 0);
  if (access(Host("opt").c_str(), W_OK) == 0) GTEST_SKIP() << "root may write any folder";
  const win::detail::ProgramFolders f = win::detail::ProgramFoldersOf(Host("opt"));
  EXPECT_FALSE(f.ownFolder);
  EXPECT_EQ(f.settings, UserFolder());
  EXPECT_EQ(f.files, Host("opt")) << "the help still lies beside the program";
}

TEST_F(ProgramFoldersTest, FirstStartTakesTheShippedSettingsInOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> shipped;  // file, content
    const char* expected;                                      // "" = no file
  };
  const std::vector<Case> cases{
      {"none shipped", {}, ""},
      {"system folder",
       {{"etc/xdg/corvane/settings.ini", "[Settings]\nDoBackup:=Yes\n"}},
       "[Settings]\nDoBackup:=Yes\n"},
      {"beside the program first",
       {{"usr/bin/settings.ini", "beside"}, {"etc/xdg/corvane/settings.ini", "system"}},
       "beside"},
  };
  const win::detail::ProgramFolders f = win::detail::ProgramFoldersOf(Host("usr/bin"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [file, content] : c.shipped) MakeFile(file, content);
    win::detail::PrepareProgramFolders(f, {"settings.ini"});
    EXPECT_TRUE(Exists("home/.config/corvane"));
    EXPECT_EQ(Exists("home/.config/corvane/settings.ini"), *c.expected != '\0');
    EXPECT_EQ(Content("home/.config/corvane/settings.ini"), c.expected);
    for (const auto& [file, content] : c.shipped) unlink(Host(file).c_str());
    unlink((UserFolder() + "/settings.ini").c_str());
  }
}

TEST_F(ProgramFoldersTest, UsersOwnSettingsAreNeverReplaced) {
  MakeFile("etc/xdg/corvane/settings.ini", "[Settings]\nDoBackup:=Yes\n");
  ASSERT_EQ(chmod(Host("etc/xdg/corvane/settings.ini").c_str(), 0444), 0);
  const win::detail::ProgramFolders f = win::detail::ProgramFoldersOf(Host("usr/bin"));
  win::detail::PrepareProgramFolders(f, {"settings.ini"});
  struct stat st {};
  ASSERT_EQ(stat((UserFolder() + "/settings.ini").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR) << "the user's copy is the user's to change";

  MakeFile("home/.config/corvane/settings.ini", "[Settings]\nDoBackup:=No\n");
  win::detail::PrepareProgramFolders(f, {"settings.ini"});
  EXPECT_EQ(Content("home/.config/corvane/settings.ini"), "[Settings]\nDoBackup:=No\n");
}

TEST_F(ProgramFoldersTest, ConfigurationFoldersFollowTheBaseDirectoryRules) {
  struct Case {
    const char* dirs;  // nullptr = unset
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {nullptr, {"/etc/xdg"}},
      {"", {"/etc/xdg"}},
      {"/a::relative/b:/c//d/", {"/a", "/c/d"}},
  };
  for (const Case& c : cases) {
    if (c.dirs) {
      setenv("XDG_CONFIG_DIRS", c.dirs, 1);
    } else {
      unsetenv("XDG_CONFIG_DIRS");
    }
    EXPECT_EQ(win::detail::ConfigDirs(), c.expected) << (c.dirs ? c.dirs : "unset");
  }
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  setenv("HOME", Host("home").c_str(), 1);
  EXPECT_EQ(win::detail::ConfigHome(), Host("home/.config")) << "a relative setting is ignored";
}

}  // namespace
