// The help button's action: the help opens through the shell, and a help that cannot open is
// said in a message that names the help file.
#include "app/show_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/shell/shell.h"
#include "tests/app/app_sandbox.h"

namespace {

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

TEST_F(ShowHelpTest, MissingHelpFilesAreNamed) {
  app::ShowHelp();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Prompts(),
            std::vector<std::string>{"Help File Not Found:\nc:\\corvane\\CorvaneHelp.chm"});
  EXPECT_EQ(sandbox.ui.messages[0].title, "Corvane Info!");
}

TEST_F(ShowHelpTest, HelpThatNoProgramOpensIsNamed) {
  sandbox.MakeFile("c:\\corvane\\CorvaneHelp.chm");
  openerSucceeds = false;
  app::ShowHelp();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(Prompts(), std::vector<std::string>{
                           "No Program Could Open The Help File:\nc:\\corvane\\CorvaneHelp.chm"});
}

}  // namespace
