// ShellExecuteA's open: the host path goes to the opener as one argument, and a compiled help
// file without a viewer on the desktop gives way to its HTML version.
#include "platform/shell/shell.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/files.h"

namespace {

namespace fs = std::filesystem;

class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("corvane-shell-" + std::to_string(rd()));
    fs::create_directories(root_ / "c" / "corvane");
    fs::create_directories(root_ / "win");
    win::SetDriveTable("c:=" + (root_ / "c").string() + ";c:\\windows=" + (root_ / "win").string());
    win::SetShellLauncher([this](const std::string& program, const std::vector<std::string>& args) {
      launched.push_back({program, args});
      return launchSucceeds;
    });
    win::SetShellHandlerQuery([this](const std::string& mime) {
      queried.push_back(mime);
      return chmViewer;
    });
  }
  void TearDown() override {
    win::SetShellLauncher({});
    win::SetShellHandlerQuery({});
    win::SetDriveTable("");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Make(const fs::path& relative) {
    fs::create_directories((root_ / "c" / relative).parent_path());
    std::ofstream(root_ / "c" / relative) << "x";
  }
  std::string Host(const fs::path& relative) { return (root_ / "c" / relative).string(); }

  struct Launch {
    std::string program;
    std::vector<std::string> args;
  };
  fs::path root_;
  std::vector<Launch> launched;
  std::vector<std::string> queried;
  bool chmViewer = true;
  bool launchSucceeds = true;
};

TEST_F(ShellExecuteTest, OpensTheHostPathAsOneArgumentWithoutAShell) {
  const std::string name = "odd name; $(touch x) `y` 'q' & z.txt";
  Make("docs/" + name);
  const std::string file = "c:\\docs\\" + name;
  EXPECT_GT(win::ShellExecuteA(0, "open", file.c_str(), "", "", win::SW_SHOWNORMAL), 32);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].program, "xdg-open");
  EXPECT_EQ(launched[0].args, std::vector<std::string>{Host("docs/" + name)});
}

TEST_F(ShellExecuteTest, CompiledHelpOpensWhereTheDesktopHasAViewer) {
  Make("corvane/CorvaneHelp.chm");
  Make("corvane/CorvaneHelp/index.html");
  EXPECT_GT(win::ShellExecuteA(0, "open", "c:\\corvane\\CorvaneHelp.chm", "", "", 1), 32);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].args, std::vector<std::string>{Host("corvane/CorvaneHelp.chm")});
}

// A viewer that the desktop names for .chm files but that fails to open it: the pages beside it
// open next; without pages the failure stands.
TEST_F(ShellExecuteTest, AViewerThatFailsGivesWayToTheHtmlVersion) {
  Make("corvane/CorvaneHelp.chm");
  win::SetShellLauncher([this](const std::string& program, const std::vector<std::string>& args) {
    launched.push_back({program, args});
    return launched.size() > 1;
  });
  EXPECT_EQ(win::ShellExecuteA(0, "open", "c:\\corvane\\CorvaneHelp.chm", "", "", 1),
            win::SE_ERR_NOASSOC);
  ASSERT_EQ(launched.size(), 1u);
  Make("corvane/CorvaneHelp/index.html");
  launched.clear();
  EXPECT_GT(win::ShellExecuteA(0, "open", "c:\\corvane\\CorvaneHelp.chm", "", "", 1), 32);
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[0].args, std::vector<std::string>{Host("corvane/CorvaneHelp.chm")});
  EXPECT_EQ(launched[1].args, std::vector<std::string>{Host("corvane/CorvaneHelp/index.html")});
}

TEST_F(ShellExecuteTest, WithoutAViewerTheHtmlVersionBesideItOpens) {
  struct Case {
    std::vector<std::string> present;
    std::string opened;  // "" when nothing may open
  };
  const Case cases[] = {
      {{"CorvaneHelp.chm", "CorvaneHelp/index.html"}, "CorvaneHelp/index.html"},
      {{"CorvaneHelp.chm", "CorvaneHelp.html"}, "CorvaneHelp.html"},
      {{"CorvaneHelp/index.html"}, "CorvaneHelp/index.html"},
      {{"CorvaneHelp.chm"}, "CorvaneHelp.chm"},
      {{}, ""},
  };
  chmViewer = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    fs::remove_all(root_ / "c" / "corvane");
    fs::create_directories(root_ / "c" / "corvane");
    for (const std::string& p : c.present) Make("corvane/" + p);
    launched.clear();
    const auto result = win::ShellExecuteA(0, "open", "c:\\corvane\\CorvaneHelp.chm", "", "", 1);
    if (c.opened.empty()) {
      EXPECT_EQ(result, win::SE_ERR_FNF);
      EXPECT_TRUE(launched.empty());
      continue;
    }
    EXPECT_GT(result, 32);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].args, std::vector<std::string>{Host("corvane/" + c.opened)});
  }
}

TEST_F(ShellExecuteTest, FailuresAreResultsNotLaunches) {
  Make("a.txt");
  EXPECT_EQ(win::ShellExecuteA(0, "print", "c:\\a.txt", "", "", 1), win::SE_ERR_NOASSOC);
  EXPECT_EQ(win::ShellExecuteA(0, "open", "c:\\missing.txt", "", "", 1), win::SE_ERR_FNF);
  EXPECT_EQ(win::ShellExecuteA(0, "open", "c:\\bad|name.txt", "", "", 1), win::SE_ERR_FNF);
  EXPECT_EQ(win::ShellExecuteA(0, "open", nullptr, "", "", 1), win::SE_ERR_FNF);
  EXPECT_TRUE(launched.empty());
  launchSucceeds = false;
  EXPECT_EQ(win::ShellExecuteA(0, nullptr, "c:\\a.txt", nullptr, nullptr, 1), win::SE_ERR_NOASSOC);
}

// The desktop's own opener: xdg-open's exit code tells whether a program took the file.
TEST_F(ShellExecuteTest, AnOpenerThatFindsNoProgramIsAFailure) {
  win::SetShellLauncher({});
  Make("a.txt");
  fs::create_directories(root_ / "bin");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((root_ / "bin").string() + ":" + path).c_str(), 1);
  for (const auto& [exitCode, result] :
       {std::pair{0, win::SE_ERR_SUCCESS}, std::pair{3, win::SE_ERR_NOASSOC}}) {
    const fs::path opener = root_ / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit " << exitCode << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    EXPECT_EQ(win::ShellExecuteA(0, "open", "c:\\a.txt", "", "", 1), result) << exitCode;
  }
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
