#include "settings/frm_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/ui_services.h"
#include "settings/option_table.h"
#include "settings_fixture.h"

namespace {

class FrmSettingsTest : public SettingsFixture {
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
  AppSettings settings_;
};

// The two boxes of a linked pair and their record fields.
struct Pair {
  const char* name;
  vb::CheckBox frmSettings::*first;
  vb::CheckBox frmSettings::*second;
  std::string AppSettings::*firstField;
  std::string AppSettings::*secondField;
};

const Pair kPairs[] = {
    {"position", &frmSettings::chkExifPrefix, &frmSettings::chkExifSuffix, &AppSettings::ExifPrefix,
     &AppSettings::ExifSuffix},
    {"date_format", &frmSettings::chkExifUSDate, &frmSettings::chkExifEuroDate,
     &AppSettings::ExifUSDate, &AppSettings::ExifEuroDate},
};

// One step: set a box of the pair (0 = first, 1 = second) and the boxes and fields after it.
struct Step {
  int box;
  int value;
  int firstAfter;
  int secondAfter;
};

TEST_F(FrmSettingsTest, LinkedPairsKeepExactlyOneChecked) {
  const Step steps[] = {
      {0, 1, 1, 0},                              // checking the first leaves the second unchecked
      {0, 0, 0, 1},                              // unchecking it moves the check to the partner
      {0, 1, 1, 0},                              // checking it again takes the check back
      {1, 1, 0, 1}, {1, 0, 1, 0}, {1, 0, 1, 0},  // no change of value, no Click
  };
  for (const Pair& pair : kPairs) {
    frmSettings form(settings_, kFile);
    form.Show();
    form.chkReadExifData.SetValue(1);
    for (const Step& step : steps) {
      (form.*(step.box == 0 ? pair.first : pair.second)).SetValue(step.value);
      SCOPED_TRACE(std::string(pair.name) + " step " + std::to_string(step.box) + "=" +
                   std::to_string(step.value));
      EXPECT_EQ((form.*pair.first).Value(), step.firstAfter);
      EXPECT_EQ((form.*pair.second).Value(), step.secondAfter);
      EXPECT_EQ(settings_.*pair.firstField, step.firstAfter ? "Yes" : "No");
      EXPECT_EQ(settings_.*pair.secondField, step.secondAfter ? "Yes" : "No");
    }
  }
}

TEST_F(FrmSettingsTest, UserClickOnCheckedBoxMovesCheckToPartner) {
  frmSettings form(settings_, kFile);
  form.Show();
  form.chkReadExifData.UserClick();
  form.chkExifPrefix.UserClick();
  form.chkExifPrefix.UserClick();
  EXPECT_EQ(form.chkExifPrefix.Value(), 0);
  EXPECT_EQ(form.chkExifSuffix.Value(), 1);
  EXPECT_EQ(settings_.ExifSuffix, "Yes");
}

TEST_F(FrmSettingsTest, PlainFlagsFollowTheirBoxes) {
  frmSettings form(settings_, kFile);
  form.Show();
  form.chkReadExifData.SetValue(1);
  form.chkMP3IDV1Tag.SetValue(1);
  for (const settings::OptionRow& row : settings::OptionTable()) {
    if (row.form != settings::ValueForm::Flag || row.partner) continue;
    auto* box = dynamic_cast<vb::CheckBox*>(form.FindControl(row.box));
    ASSERT_NE(box, nullptr) << row.key;
    EXPECT_EQ(form.OptionBox(row.field), box) << row.key;
    box->SetValue(1);
    EXPECT_EQ(settings_.*row.field, "Yes") << box->Name();
    box->SetValue(0);
    EXPECT_EQ(settings_.*row.field, "No") << box->Name();
  }
}

std::vector<bool> EnabledOf(const std::vector<vb::Control*>& controls) {
  std::vector<bool> enabled;
  for (vb::Control* c : controls) enabled.push_back(c->Enabled());
  return enabled;
}

TEST_F(FrmSettingsTest, GroupsAreEnabledExactlyWhileTheirOptionIsOn) {
  WriteFile(
      SettingsText("ExifPrefix:=Yes\nExifEuroDate:=Yes\nExifSeparChar:=_\n"
                   "MP3Artist:=Yes\nMP3Title:=Yes\nID3V1SeparChar:=-\n"));
  frmSettings form(settings_, kFile);
  form.Show();
  const std::vector<vb::Control*> exif = {&form.chkExifPrefix,    &form.chkExifSuffix,
                                          &form.chkExifUSDate,    &form.chkExifEuroDate,
                                          &form.txtExifSeparChar, &form.lblSeparationCharacter};
  const std::vector<vb::Control*> song = {&form.chkMP3Artist,      &form.chkMP3Album,
                                          &form.chkMP3Track,       &form.chkMP3Title,
                                          &form.txtID3V1SeparChar, &form.lblSeparationCharacter2,
                                          &form.chkMP3IDV2Fallback};
  const std::vector<bool> off(6, false), on(6, true);
  const std::vector<bool> songOff(7, false), songOn(7, true);
  EXPECT_EQ(EnabledOf(exif), off);
  EXPECT_EQ(EnabledOf(song), songOff);

  form.chkReadExifData.SetValue(1);
  EXPECT_EQ(EnabledOf(exif), on);
  EXPECT_EQ(settings_.ReadExifData, "Yes");
  form.chkReadExifData.SetValue(0);
  EXPECT_EQ(EnabledOf(exif), off);
  EXPECT_EQ(settings_.ReadExifData, "No");
  // Greying leaves the values and the record behind them alone.
  EXPECT_EQ(form.chkExifPrefix.Value(), 1);
  EXPECT_EQ(form.chkExifEuroDate.Value(), 1);
  EXPECT_EQ(settings_.ExifPrefix, "Yes");
  EXPECT_EQ(settings_.ExifSeparChar, "_");

  form.chkMP3IDV1Tag.SetValue(1);
  EXPECT_EQ(EnabledOf(song), songOn);
  settings_.MP3HasIDV1Tag = true;
  form.chkMP3IDV1Tag.SetValue(0);
  EXPECT_EQ(EnabledOf(song), songOff);
  EXPECT_EQ(settings_.MP3IDV1Tag, "No");
  EXPECT_FALSE(settings_.MP3HasIDV1Tag);
  EXPECT_EQ(settings_.MP3Artist, "Yes");
  EXPECT_EQ(settings_.MP3Album, "No");
  EXPECT_EQ(settings_.MP3Title, "Yes");
}

TEST_F(FrmSettingsTest, LoadShowsFileAndEnablesGroupsOfOptionsThatAreOn) {
  WriteFile(
      SettingsText("StringReplacePart_old:=\xC2\xA6x\xC2\xA6\nReadExifData:=Yes\n"
                   "ExifPrefix:=Yes\nExifSuffix:=Yes\nExifSeparChar:=--\nMP3IDV1Tag:=Yes\n"
                   "MP3Track:=Yes\nID3V1SeparChar:=\xC2\xA6-\nMP3IDV2Fallback:=Yes\n"));
  frmSettings form(settings_, kFile);
  form.Show();
  EXPECT_EQ(form.chkMP3IDV2Fallback.Value(), 1);
  EXPECT_TRUE(form.chkMP3IDV2Fallback.Enabled());
  EXPECT_EQ(settings_.MP3IDV2Fallback, "Yes");
  EXPECT_EQ(form.txtStringReplacePart_old.Text(), " x ");
  EXPECT_EQ(form.chkExifPrefix.Value(), 0);
  EXPECT_EQ(form.chkExifSuffix.Value(), 1);
  EXPECT_EQ(settings_.ExifPrefix, "No");
  EXPECT_EQ(settings_.ExifSuffix, "Yes");
  EXPECT_EQ(form.txtExifSeparChar.Text(), "-");
  EXPECT_TRUE(form.chkExifSuffix.Enabled());
  EXPECT_TRUE(form.chkMP3Track.Enabled());
  EXPECT_TRUE(form.txtID3V1SeparChar.Enabled());
  EXPECT_EQ(form.chkMP3Track.Value(), 1);
  EXPECT_EQ(settings_.ID3V1SeparChar, " -");
}

TEST_F(FrmSettingsTest, FormLoadGivesTheSameRecordAsLoadAppSettings) {
  const std::string files[] = {
      "",
      SettingsText("DoBackup:=Yes please\nExifPrefix:=Yes\nExifSuffix:=Yes\nExifUSDate:=Yes\n"
                   "ExifEuroDate:=Yes\nMP3IDV1Tag:=yes\nMP3Album:=Yes\n"),
      SettingsText("ReadExifData:=Yes\nExifUSDate:=Yes\nExifSeparChar:=\xC3\xA9\xC3\xA9\n"
                   "StringReplacePart_new:=a\xA6"
                   "b\n"),
  };
  for (const std::string& text : files) {
    WriteFile(text);
    AppSettings direct;
    LoadAppSettings(direct, kFile);
    AppSettings viaForm;
    frmSettings form(viaForm, kFile);
    form.Show();
    for (const settings::OptionRow& key : settings::OptionTable()) {
      EXPECT_EQ(viaForm.*key.field, direct.*key.field) << key.key << " in " << text;
    }
  }
}

TEST_F(FrmSettingsTest, SeparatorBoxKeepsOnlyItsFirstCharacter) {
  frmSettings form(settings_, kFile);
  form.Show();
  form.chkReadExifData.SetValue(1);
  form.txtExifSeparChar.UserType("ab");
  EXPECT_EQ(form.txtExifSeparChar.Text(), "a");
  EXPECT_EQ(settings_.ExifSeparChar, "a");
  form.txtExifSeparChar.SetText("--");
  EXPECT_EQ(form.txtExifSeparChar.Text(), "-");
  EXPECT_EQ(settings_.ExifSeparChar, "-");
  form.txtExifSeparChar.SetText("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(settings_.ExifSeparChar, "\xC3\xA9");
  form.txtExifSeparChar.SetText("");
  EXPECT_EQ(settings_.ExifSeparChar, "");
}

TEST_F(FrmSettingsTest, CloseBoxSavesEditsAsOkDoes) {
  for (bool closeBox : {true, false}) {
    AppSettings s;
    frmSettings form(s, kFile);
    form.Show();
    form.txtStringReplacePart_old.SetText(closeBox ? " x " : "y z");
    EXPECT_EQ(s.StringReplacePart_old, closeBox ? " x " : "y z");
    if (closeBox) {
      form.UserClose();
    } else {
      form.cmdCloseSettings.UserClick();
    }
    EXPECT_FALSE(form.Loaded());
    const std::string stored = closeBox ? "\xC2\xA6x\xC2\xA6" : "y\xC2\xA6z";
    EXPECT_EQ(s.StringReplacePart_old, stored);
    EXPECT_EQ(FileText(), SettingsText("StringReplacePart_old:=" + stored + "\n"));
  }
}

TEST_F(FrmSettingsTest, EveryOpeningShowsTheFileNotUnsavedState) {
  frmSettings form(settings_, kFile);
  form.Show();
  form.chkReadExifData.SetValue(1);
  form.chkExifPrefix.SetValue(1);
  form.txtID3V1SeparChar.SetText("+");
  form.Unload();
  WriteFile(SettingsText());
  form.Show();
  EXPECT_EQ(form.chkReadExifData.Value(), 0);
  EXPECT_EQ(form.chkExifPrefix.Value(), 0);
  EXPECT_EQ(form.chkExifSuffix.Value(), 0);
  EXPECT_EQ(form.txtID3V1SeparChar.Text(), "");
  EXPECT_FALSE(form.chkExifPrefix.Enabled());
  EXPECT_EQ(settings_.ExifPrefix, "No");
  EXPECT_EQ(settings_.ID3V1SeparChar, "");
}

TEST_F(FrmSettingsTest, StartUpCreatesTheFileWithAllKeys) {
  frmSettings form(settings_, kFile);
  form.Hide();  // loads without showing, as the main window does at start-up
  form.Unload();
  EXPECT_EQ(FileText(), SettingsText());
  EXPECT_FALSE(ui_.messages.size());
}

TEST_F(FrmSettingsTest, ControlsCarryTheirCaptionsAndFitTheirContainers) {
  frmSettings form(settings_, kFile);
  EXPECT_EQ(form.Caption(), "Corvane Settings");
  EXPECT_EQ(form.Frame1.Caption(), "General Settings");
  EXPECT_EQ(form.Frame2.Caption(), "Picture Settings");
  EXPECT_EQ(form.Frame3.Caption(), "Song Settings");
  EXPECT_EQ(form.cmdCloseSettings.Caption(), "OK");
  EXPECT_EQ(form.chkMP3IDV1Tag.Caption(),
            "Read Song Data from file MP3 ID3V1 Tag info, if available" + std::string(31, ' ') +
                "(The ID3V1 info will be used for renaming of .mp3 files)");
  for (vb::Control* c : form.Controls()) {
    SCOPED_TRACE(c->Name());
    EXPECT_GT(c->Width(), 0);
    EXPECT_GT(c->Height(), 0);
    const int width = c->Container() ? c->Container()->Width() : form.Width();
    const int height = c->Container() ? c->Container()->Height() : form.Height();
    EXPECT_GE(c->Left(), 0);
    EXPECT_GE(c->Top(), 0);
    EXPECT_LE(c->Left() + c->Width(), width);
    EXPECT_LE(c->Top() + c->Height(), height);
  }
  EXPECT_EQ(form.chkMP3IDV2Fallback.Caption(), "Also read ID3v2 tags when a file has no ID3v1 tag");
  EXPECT_EQ(form.chkNaturalOrder.Caption(),
            "Count files in the order the file manager shows them (numbers by value)");
  EXPECT_EQ(form.Controls().size(), 33u);
  EXPECT_EQ(form.txtExifSeparChar.MaxLength(), 0);
}

}  // namespace
