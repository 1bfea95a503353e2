// `corvane FOLDER`: the folder of the command line, a host path, opens the main window on the
// Qt view (offscreen) with the folder in its path box and its files listed, as if the user had
// typed it; a folder that is not there or lies outside every drive is refused before any window.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/program.h"
#include "cli/command_line.h"
#include "platform/qt/qt_ui_services.h"
#include "tests/app/app_sandbox.h"

namespace cli_test {
namespace {

TEST(WindowFolderTest, TheFolderOfTheCommandLineOpensTheWindowOnIt) {
  int argc = 1;
  char arg0[] = "window_folder_test";
  char* argv[] = {arg0, nullptr};
  QApplication qt(argc, argv);
  app_test::Sandbox sandbox;
  vb::qt::QtUiServices services;
  vb::InstallUiServices(&services);
  for (const char* name : {"b.jpg", "a.jpg"}) sandbox.MakeFile(std::string("c:\\my trip\\") + name);
  sandbox.MakeFile("c:\\corvane\\settings.ini", "[Settings]\n");

  std::string folder, error;
  ASSERT_TRUE(cli::WindowFolder(sandbox.Host("c:\\my trip").string() + "/", folder, error))
      << error;
  EXPECT_EQ(folder, "c:\\my trip");
  AppSettings settings;
  {
    app::Program program(settings, "c:\\corvane\\settings.ini");
    program.SetStartFolder(folder);
    program.LoadMain();
    app::frmMain& main = *program.Main();
    ASSERT_NE(services.ViewOf(main), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(services.ViewOf(main)));
    EXPECT_EQ(main.txtPath.Text(), "c:\\my trip");
    EXPECT_EQ(main.dir1.Path(), "c:\\my trip");
    ASSERT_EQ(main.lstCurFileNames.ListCount(), 2);
    EXPECT_EQ(main.lstCurFileNames.List(0), "a.jpg");
    main.Unload();
  }
  vb::InstallUiServices(nullptr);

  const std::string missing = sandbox.Host("c:\\none").string();
  EXPECT_FALSE(cli::WindowFolder(missing, folder, error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(cli::WindowFolder("/", folder, error));
  EXPECT_NE(error.find("outside every drive"), std::string::npos) << error;
}

}  // namespace
}  // namespace cli_test
