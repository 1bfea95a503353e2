#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/profile/profile.h"
#include "settings/option_table.h"
#include "settings_fixture.h"

namespace {

using AppSettingsFile = SettingsFixture;

// Written by hand in the file's own format: every key with its colon, blanks as "¦".
const std::string kHandWritten =
    "[Settings]\n"
    "DoBackup:=Yes\n"
    "CleanBackup:=No\n"
    "FirstLetterUpperCase:=Yes\n"
    "StringReplacePart_old:=\xC2\xA6x\xC2\xA6\n"
    "StringReplacePart_new:=a\xC2\xA6"
    "b\n"
    "ReadExifData:=Yes\n"
    "ExifPrefix:=No\n"
    "ExifSuffix:=Yes\n"
    "ExifUSDate:=Yes\n"
    "ExifEuroDate:=No\n"
    "ExifSeparChar:=-\n"
    "MP3IDV1Tag:=Yes\n"
    "MP3Artist:=Yes\n"
    "MP3Album:=No\n"
    "MP3Track:=Yes\n"
    "MP3Title:=No\n"
    "ID3V1SeparChar:=\xC2\xA6-\xC2\xA6\n"
    "MP3IDV2Fallback:=Yes\n"
    "NaturalOrder:=Yes\n"
    "[Corvane v5.5]\n"
    "Path:=c:\\photos\\trip\n";

TEST_F(AppSettingsFile, HandWrittenFileReadsFieldByFieldAndWritesBackUnchanged) {
  WriteFile(kHandWritten);
  AppSettings s;
  LoadAppSettings(s, kFile);
  const std::pair<std::string AppSettings::*, const char*> expected[] = {
      {&AppSettings::DoBackup, "Yes"},
      {&AppSettings::CleanBackup, "No"},
      {&AppSettings::FirstLetterUpperCase, "Yes"},
      {&AppSettings::StringReplacePart_old, " x "},
      {&AppSettings::StringReplacePart_new, "a b"},
      {&AppSettings::ReadExifData, "Yes"},
      {&AppSettings::ExifPrefix, "No"},
      {&AppSettings::ExifSuffix, "Yes"},
      {&AppSettings::ExifUSDate, "Yes"},
      {&AppSettings::ExifEuroDate, "No"},
      {&AppSettings::ExifSeparChar, "-"},
      {&AppSettings::MP3IDV1Tag, "Yes"},
      {&AppSettings::MP3Artist, "Yes"},
      {&AppSettings::MP3Album, "No"},
      {&AppSettings::MP3Track, "Yes"},
      {&AppSettings::MP3Title, "No"},
      {&AppSettings::ID3V1SeparChar, " - "},
      {&AppSettings::MP3IDV2Fallback, "Yes"},
      {&AppSettings::NaturalOrder, "Yes"},
  };
  for (const auto& [field, value] : expected) EXPECT_EQ(s.*field, value);
  EXPECT_EQ(LoadLastPath("Corvane v5.5", kFile), "c:\\photos\\trip");

  SaveAppSettings(s, kFile);
  EXPECT_EQ(FileText(), kHandWritten);
  EXPECT_EQ(s.StringReplacePart_old, "\xC2\xA6x\xC2\xA6");  // the stored form, until decoded
}

TEST_F(AppSettingsFile, MissingFileGivesDefaultsAndSaveWritesAllKeys) {
  AppSettings s;
  s.DoBackup = "Yes";
  s.StringReplacePart_old = "left over";
  LoadAppSettings(s, kFile);
  for (const settings::OptionRow& key : settings::OptionTable()) {
    EXPECT_EQ(s.*key.field, key.form == settings::ValueForm::Flag ? "No" : "") << key.key;
  }
  SaveAppSettings(s, kFile);
  EXPECT_EQ(FileText(), SettingsText());
}

TEST_F(AppSettingsFile, SaveKeepsOtherSectionsAndReplacesInPlace) {
  WriteFile("[Corvane v5.5]\r\nPath:=c:\\x\r\n[settings]\r\nDOBACKUP:=yes\r\n; mine\r\n");
  AppSettings s;
  LoadAppSettings(s, kFile);
  EXPECT_EQ(s.DoBackup, "No");
  s.CleanBackup = "Yes";
  SaveAppSettings(s, kFile);
  std::string text = FileText();
  EXPECT_EQ(text.rfind("[Corvane v5.5]\r\nPath:=c:\\x\r\n[settings]\r\nDOBACKUP:=No\r\n; mine\r\n"
                       "CleanBackup:=Yes\r\nFirstLetterUpperCase:=No\r\n",
                       0),
            0u)
      << text;
}

struct FlagCase {
  std::string stored;
  const char* loaded;
};

TEST_F(AppSettingsFile, FlagIsYesOnlyWhenItBeginsWithYes) {
  const FlagCase cases[] = {
      {"Yes", "Yes"}, {"Yes please", "Yes"}, {"Yesterday", "Yes"}, {"  Yes  ", "Yes"},
      {"yes", "No"},  {"YES", "No"},         {"No", "No"},         {"", "No"},
      {"Ye", "No"},   {"\xC2\xA6Yes", "No"}, {"1", "No"}};
  for (const FlagCase& c : cases) {
    WriteFile("[Settings]\nDoBackup:=" + c.stored + "\n");
    AppSettings s;
    LoadAppSettings(s, kFile);
    EXPECT_EQ(s.DoBackup, c.loaded) << c.stored;
    SaveAppSettings(s, kFile);
    EXPECT_EQ(win::ReadProfileString(kFile, "Settings", "DoBackup:", "?"), c.loaded);
  }
}

struct PairCase {
  const char* first;
  const char* second;
  const char* firstLoaded;
  const char* secondLoaded;
};

TEST_F(AppSettingsFile, LaterKeyOfEachPairWinsOnLoad) {
  const PairCase cases[] = {{"Yes", "Yes", "No", "Yes"},
                            {"Yes", "No", "Yes", "No"},
                            {"No", "Yes", "No", "Yes"},
                            {"No", "No", "No", "No"}};
  for (const PairCase& c : cases) {
    WriteFile(SettingsText(std::string("ExifPrefix:=") + c.first + "\nExifSuffix:=" + c.second +
                           "\nExifUSDate:=" + c.first + "\nExifEuroDate:=" + c.second + "\n"));
    AppSettings s;
    LoadAppSettings(s, kFile);
    EXPECT_EQ(s.ExifPrefix, c.firstLoaded) << c.first << c.second;
    EXPECT_EQ(s.ExifSuffix, c.secondLoaded);
    EXPECT_EQ(s.ExifUSDate, c.firstLoaded);
    EXPECT_EQ(s.ExifEuroDate, c.secondLoaded);
  }
}

struct TextCase {
  std::string stored;
  std::string AppSettings::*field;
  std::string loaded;
};

TEST_F(AppSettingsFile, TextValuesByTheirForm) {
  const std::string bar = "\xC2\xA6";
  const TextCase cases[] = {
      {"a" + bar + "b", &AppSettings::StringReplacePart_old, "a b"},
      {bar + bar, &AppSettings::StringReplacePart_new, "  "},
      {"a\xA6"
       "b",
       &AppSettings::StringReplacePart_old, "a b"},  // Windows-1252 file
      {"  x  ", &AppSettings::ID3V1SeparChar, "x"},  // plain blanks do not survive the read
      {"--", &AppSettings::ExifSeparChar, "-"},
      {"\xC3\xA9x", &AppSettings::ExifSeparChar, "\xC3\xA9"},
      {" ", &AppSettings::ExifSeparChar, ""},
      {bar, &AppSettings::ExifSeparChar, bar},  // no blank stand-in for the date separator
      {std::string(400, 'a'), &AppSettings::StringReplacePart_old, std::string(299, 'a')},
  };
  for (const TextCase& c : cases) {
    std::string key;
    for (const settings::OptionRow& k : settings::OptionTable()) {
      if (k.field == c.field) key = k.key;
    }
    WriteFile("[Settings]\n" + key + "=" + c.stored + "\n");
    AppSettings s;
    LoadAppSettings(s, kFile);
    EXPECT_EQ(s.*c.field, c.loaded) << key << " " << c.stored;
  }
}

TEST_F(AppSettingsFile, LongValueIsCutOnCharactersNotBytes) {
  std::string e = "\xC3\xA9";
  std::string stored;
  for (int i = 0; i < 400; ++i) stored += e;
  WriteFile("[Settings]\nStringReplacePart_old:=" + stored + "\n");
  AppSettings s;
  LoadAppSettings(s, kFile);
  EXPECT_EQ(s.StringReplacePart_old, stored.substr(0, 299 * e.size()));
}

TEST_F(AppSettingsFile, BlanksSurviveSaveAndLoad) {
  AppSettings s;
  s.StringReplacePart_old = " x ";
  s.StringReplacePart_new = "a  b";
  s.ID3V1SeparChar = " - ";
  s.ExifSeparChar = " ";
  SaveAppSettings(s, kFile);
  EXPECT_NE(FileText().find("StringReplacePart_old:=\xC2\xA6x\xC2\xA6\n"), std::string::npos);
  EXPECT_NE(FileText().find("ExifSeparChar:= \n"), std::string::npos);
  AppSettings back;
  LoadAppSettings(back, kFile);
  EXPECT_EQ(back.StringReplacePart_old, " x ");
  EXPECT_EQ(back.StringReplacePart_new, "a  b");
  EXPECT_EQ(back.ID3V1SeparChar, " - ");
  EXPECT_EQ(back.ExifSeparChar, "");  // written as a blank, read back without it
}

// A line break in a free text would start a line of its own in the file and so set another key;
// the write of that key is refused instead, and every other key is written as usual.
TEST_F(AppSettingsFile, LineBreakInTextCannotSetAnotherKey) {
  AppSettings s;
  s.StringReplacePart_old = "a\nDoBackup:=Yes\n[Corvane v5.5]\nPath:=c:\\etc";
  s.CleanBackup = "Yes";
  SaveAppSettings(s, kFile);
  AppSettings back;
  LoadAppSettings(back, kFile);
  EXPECT_EQ(back.DoBackup, "No");
  EXPECT_EQ(back.CleanBackup, "Yes");
  EXPECT_EQ(back.StringReplacePart_old, "");
  EXPECT_EQ(LoadLastPath("Corvane v5.5", kFile), "");
}

TEST_F(AppSettingsFile, UnwritableFileLeavesRecordAsChosen) {
  AppSettings s;
  s.DoBackup = "Yes";
  s.StringReplacePart_old = "a b";
  SaveAppSettings(s, "c:\\nowhere\\settings.ini");
  EXPECT_FALSE(win::FileExists("c:\\nowhere\\settings.ini"));
  EXPECT_EQ(s.DoBackup, "Yes");
  EXPECT_EQ(s.StringReplacePart_old,
            "a\xC2\xA6"
            "b");
}

}  // namespace
