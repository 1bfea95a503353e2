#include "engine/option_changed.h"

#include <gtest/gtest.h>

#include "engine/rename_command.h"
#include "settings/app_settings.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

using Names = std::vector<std::string>;

// A row of the option table that shapes the list, as an option of the listing's order would.
settings::OptionRow ListShapingRow() {
  settings::OptionRow row = *settings::FindOption(settings::OptionTable(), &AppSettings::DoBackup);
  row.shapesList = true;
  return row;
}

TEST_F(EngineTest, AnOptionThatShapesTheListLoadsItAgainOnlyWhileNoPreviewIsShown) {
  sandbox.MakeFile("photos\\a.jpg");
  form.txtMasterName.SetText("Trip_");
  form.Open("c:\\photos");
  sandbox.MakeFile("photos\\b.jpg");

  engine::OptionChanged(
      form.eng, *settings::FindOption(settings::OptionTable(), &AppSettings::FirstLetterUpperCase));
  EXPECT_EQ(form.CurrentNames(), Names{"a.jpg"}) << "an option of the names leaves the list";

  engine::OptionChanged(form.eng, ListShapingRow());
  EXPECT_EQ(form.CurrentNames(), (Names{"a.jpg", "b.jpg"}));
  EXPECT_EQ(form.lblNrOfFilesInSourceFolder.Caption(), "2");

  sandbox.MakeFile("photos\\c.jpg");
  Preview();
  ASSERT_EQ(form.state.ConfirmState, 3);
  const Names previewed = form.NewNames();
  engine::OptionChanged(form.eng, ListShapingRow());
  EXPECT_EQ(form.CurrentNames(), (Names{"a.jpg", "b.jpg"}));
  EXPECT_EQ(form.NewNames(), previewed);
}

TEST_F(EngineTest, AnOptionThatShapesTheListLoadsNothingBeforeAFolderIsShown) {
  engine::OptionChanged(form.eng, ListShapingRow());
  EXPECT_EQ(form.txtPath.Text(), "");
  EXPECT_EQ(form.lstCurFileNames.ListCount(), 0);
}

}  // namespace
}  // namespace engine_test
