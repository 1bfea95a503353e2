// A row added to the option table reaches the settings file, the settings window and the command
// line with nothing else written for it. The row is made for the test: the table without the
// ID3v2 fallback's row, and a trial option in its place that keeps the fallback's field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/rename_options.h"
#include "cli/usage.h"
#include "platform/controls/ui_services.h"
#include "settings/app_settings.h"
#include "settings/frm_settings.h"
#include "settings/option_table.h"
#include "tests/settings/settings_fixture.h"

namespace {

std::vector<settings::OptionRow> TableWithTrialOption() {
  std::vector<settings::OptionRow> table;
  for (const settings::OptionRow& row : settings::OptionTable()) {
    if (row.field != &AppSettings::MP3IDV2Fallback) table.push_back(row);
  }
  table.push_back({.field = &AppSettings::MP3IDV2Fallback,
                   .key = "TrialOption:",
                   .defaultValue = "No",
                   .group = settings::OptionGroup::Song,
                   .box = "chkTrialOption",
                   .caption = "Use the trial option",
                   .enabledBy = &AppSettings::MP3IDV1Tag,
                   .flag = {.name = "trial-option",
                            .help = "use the trial option",
                            .noHelp = "do not use the trial option"}});
  return table;
}

class OptionTableTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    vb::InstallUiServices(&ui_);
  }
  void TearDown() override {
    vb::InstallUiServices(nullptr);
    SettingsFixture::TearDown();
  }
  vb::RecordingUi ui_;
  const std::vector<settings::OptionRow> table_ = TableWithTrialOption();
};

TEST_F(OptionTableTest, AddedRowIsReadAndWrittenAfterTheOthers) {
  AppSettings s;
  SaveAppSettings(s, kFile, table_);
  const std::string text = FileText();
  EXPECT_EQ(text.substr(text.size() - std::string("NaturalOrder:=No\nTrialOption:=No\n").size()),
            "NaturalOrder:=No\nTrialOption:=No\n");
  EXPECT_EQ(text.find("MP3IDV2Fallback:"), std::string::npos);

  WriteFile("[Settings]\nTrialOption:=Yes\nMP3IDV2Fallback:=No\n");
  LoadAppSettings(s, kFile, table_);
  EXPECT_EQ(s.MP3IDV2Fallback, "Yes");
}

TEST_F(OptionTableTest, AddedRowHasItsBoxInItsFrameWithItsEnablingRuleAndNotification) {
  AppSettings s;
  frmSettings form(s, kFile, table_);
  std::vector<std::string> changed;
  form.OptionChanged = [&](const settings::OptionRow& row) { changed.push_back(row.key); };
  form.Show();
  auto* box = dynamic_cast<vb::CheckBox*>(form.FindControl("chkTrialOption"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(form.OptionBox(&AppSettings::MP3IDV2Fallback), box);
  EXPECT_EQ(box->Container(), &form.Frame3);
  EXPECT_EQ(box->Caption(), "Use the trial option");
  EXPECT_FALSE(box->Enabled());
  EXPECT_TRUE(changed.empty()) << "the file held nothing new";

  form.chkMP3IDV1Tag.SetValue(1);
  EXPECT_TRUE(box->Enabled());
  box->SetValue(1);
  EXPECT_EQ(s.MP3IDV2Fallback, "Yes");
  EXPECT_EQ(changed, (std::vector<std::string>{"MP3IDV1Tag:", "TrialOption:"}));
  form.Unload();
  EXPECT_NE(FileText().find("TrialOption:=Yes\n"), std::string::npos);
}

TEST_F(OptionTableTest, AddedRowHasItsFlagsAndHelpLines) {
  const std::string help = cli::HelpText(table_);
  EXPECT_NE(help.find("  --trial-option           use the trial option\n"), std::string::npos)
      << help;
  EXPECT_NE(help.find("  --no-trial-option        do not use the trial option\n"),
            std::string::npos);

  for (const auto& [flag, value] : std::vector<std::pair<std::string, std::string>>{
           {"--trial-option", "Yes"}, {"--no-trial-option", "No"}}) {
    cli::RenameOptions o;
    std::string error;
    ASSERT_TRUE(cli::ParseRenameOptions({"/tmp", flag}, o, error, table_)) << error;
    AppSettings s;
    s.MP3IDV2Fallback = value == "Yes" ? "No" : "Yes";
    cli::ApplySettingsOptions(o, s);
    EXPECT_EQ(s.MP3IDV2Fallback, value) << flag;
  }
  cli::RenameOptions o;
  std::string error;
  EXPECT_FALSE(cli::ParseRenameOptions({"/tmp", "--trial-option"}, o, error));
  EXPECT_EQ(error, "unknown option \"--trial-option\"");
}

}  // namespace
