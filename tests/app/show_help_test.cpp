// The help button's action: the help opens through the shell, and a help that cannot open is
// said in a message that names the help file.
#include "app/show_help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/shell/shell.h"
#include "tests/app/app_sandbox.h"

namespace {

namespace fs = std::filesystem;

class ShowHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox.MakeFolder("c:\\corvane");
    win::SetAppPath("c:\\corvane");
    win::SetShellHandlerQuery([](const std::string&) { return false; });
    win::SetShellLauncher([this](const std::string&, const std::vector<std::string>& args) {
      opened.push_back(args.empty() ? std::string() : args[0]);
      return openerSucceeds;
    });
  }
  void TearDown() override {
    win::SetShellLauncher({});
    win::SetShellHandlerQuery({});
    win::SetAppPath("");
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> prompts;
    for (const auto& m : sandbox.ui.messages) prompts.push_back(m.prompt);
    return prompts;
  }

  app_test::Sandbox sandbox;
  std::vector<std::string> opened;
  bool openerSucceeds = true;
};

TEST_F(ShowHelpTest, HelpThatOpensSaysNothing) {
  sandbox.MakeFile("c:\\corvane\\CorvaneHelp\\index.html");
  app::ShowHelp();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(ShowHelpTest, WithoutAViewerForTheCompiledFileThePagesOpen) {
  sandbox.MakeFile("c:\\corvane\\CorvaneHelp.chm");
  sandbox.MakeFile("c:\\corvane\\CorvaneHelp\\index.html");
  app::ShowHelp();
  EXPECT_EQ(opened, std::vector<std::string>{
                        sandbox.Host("c:\\corvane\\CorvaneHelp\\index.html").string()});
  EXPECT_TRUE(Prompts().empty());
}

// A viewer said to open .chm files that fails (a stale association): the pages open after it.
TEST_F(ShowHelpTest, AViewerThatFailsGivesWayToThePages) {
  sandbox.MakeFile("c:\\corvane\\CorvaneHelp.chm");
  sandbox.MakeFile("c:\\corvane\\CorvaneHelp\\index.html");
  win::SetShellHandlerQuery([](const std::string&) { return true; });
  win::SetShellLauncher([this](const std::string&, const std::vector<std::string>& args) {
    opened.push_back(args.empty() ? std::string() : args[0]);
    return opened.size() > 1;
  });
  app::ShowHelp();
  EXPECT_EQ(opened, (std::vector<std::string>{
                        sandbox.Host("c:\\corvane\\CorvaneHelp.chm").string(),
                        sandbox.Host("c:\\corvane\\CorvaneHelp\\index.html").string()}));
  EXPECT_TRUE(Prompts().empty());
}

// Only when nothing opens does the message come, naming the file as a path of this computer.
TEST_F(ShowHelpTest, HelpThatCannotOpenIsNamedAsAHostPath) {
  struct Case {
    std::vector<std::string> present;
    bool opens;
    std::string prompt;
    std::string named;
  };
  const Case cases[] = {
      {{}, true, "Help File Not Found:", "CorvaneHelp\\index.html"},
      {{"CorvaneHelp.chm"}, false, "No Program Could Open The Help File:", "CorvaneHelp.chm"},
      {{"CorvaneHelp.chm", "CorvaneHelp\\index.html"},
       false,
       "No Program Could Open The Help File:",
       "CorvaneHelp\\index.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    fs::remove_all(sandbox.Host("c:\\corvane"));
    sandbox.MakeFolder("c:\\corvane");
    for (const std::string& file : c.present) sandbox.MakeFile("c:\\corvane\\" + file);
    sandbox.ui.messages.clear();
    openerSucceeds = c.opens;
    app::ShowHelp();
    const std::string host = sandbox.Host("c:\\corvane\\" + c.named).string();
    ASSERT_EQ(Prompts(), std::vector<std::string>{c.prompt + "\n" + host});
    EXPECT_EQ(host.front(), '/');
    EXPECT_EQ(sandbox.ui.messages[0].title, "Corvane Info!");
  }
}

}  // namespace
