// One engine, two faces: each case names the same renaming once as the window's user makes it
// (typing, clicking, the settings file) and once as command-line options; the preview lists of
// both must hold the same new names.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frm_main.h"
#include "settings/app_settings.h"
#include "tests/app/app_sandbox.h"
#include "tests/cli/cli_run.h"

namespace cli_test {
namespace {

constexpr const char* kFolder = "c:\\photos\\trip";
constexpr const char* kIni = "c:\\corvane\\settings.ini";
constexpr const char* kCommandLineIni = "c:\\corvane\\command-line.ini";

struct FaceCase {
  const char* name;
  std::vector<std::string> files;  // names in the folder; "@exif/x.jpg" copies a fixture
  const char* settings;            // lines of section [Settings]
  std::function<void(app::frmMain&)> window;
  std::vector<std::string> options;
  // When set, the command line reads this settings file instead of the window's, so that its
  // options alone must make the window's names.
  const char* commandLineSettings = nullptr;
};

std::string Fixture(const std::string& relative) {
  const char* data = std::getenv("CORVANE_TEST_DATA");
  std::ifstream in(std::string(data ? data : "") + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ClickRename(app::frmMain& m) {
  app_test::ClickImageButton(m.cmdRenameFilesButton, m.cmdRenameFilesButton2);
}

// What a face made of the case: the new names of the preview, or the message that refused it.
struct Outcome {
  std::vector<std::string> names;
  std::string refusal;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "refusal \"" << o.refusal << "\", names";
  for (const std::string& name : o.names) out << " \"" << name << "\"";
  return out;
}

Outcome WindowOutcome(const FaceCase& c, app_test::Sandbox& sandbox) {
  AppSettings settings;
  LoadAppSettings(settings, kIni);
  app::frmMain m(settings, app::MainWindowLinks{}, kIni);
  m.Show();
  m.txtPath.SetText(kFolder);
  c.window(m);
  sandbox.ui.messages.clear();
  ClickRename(m);
  Outcome outcome;
  if (!sandbox.ui.messages.empty()) {
    outcome.refusal = sandbox.ui.messages.back().prompt;
    return outcome;
  }
  for (int i = 0; i < m.lstNewFileNames.ListCount(); ++i)
    outcome.names.push_back(m.lstNewFileNames.List(i));
  // The confirmation is answered Cancel, so that nothing is renamed.
  app_test::ClickImageButton(m.cmdCancelButton, m.cmdCancelButton2);
  sandbox.ui.Advance(300);
  return outcome;
}

Outcome CommandLineOutcome(const CliRun& run) {
  Outcome outcome;
  if (run.code == 3) {
    outcome.refusal = run.err.substr(0, run.err.find('\n'));
    return outcome;
  }
  EXPECT_LE(run.code, 1) << run.err;
  outcome.names = NewNames(ParseJson(run.out));
  return outcome;
}

class TwoFacesTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(TwoFacesTest, TheWindowAndTheCommandLinePreviewTheSameNames) {
  const FaceCase& c = GetParam();
  app_test::Sandbox sandbox;
  sandbox.MakeFolder(kFolder);
  for (const std::string& file : c.files) {
    const bool fixture = file.starts_with("@");
    const std::string name = fixture ? file.substr(file.find('/') + 1) : file;
    sandbox.MakeFile(std::string(kFolder) + "\\" + name,
                     fixture ? Fixture(file.substr(1)) : "content of " + name);
  }
  sandbox.MakeFile(kIni, std::string("[Settings]\n") + c.settings);
  const char* ini = kIni;
  if (c.commandLineSettings) {
    sandbox.MakeFile(kCommandLineIni, std::string("[Settings]\n") + c.commandLineSettings);
    ini = kCommandLineIni;
  }

  const Outcome window = WindowOutcome(c, sandbox);
  std::vector<std::string> args = {"preview", sandbox.Host(kFolder).string(), "--json",
                                   "--settings", sandbox.Host(ini).string()};
  args.insert(args.end(), c.options.begin(), c.options.end());
  EXPECT_EQ(CommandLineOutcome(RunCli(args)), window);
  if (window.refusal.empty()) {
    EXPECT_EQ(window.names.size(), c.files.size());
  }
  // Nothing was renamed by either face.
  for (const std::string& file : c.files) {
    const std::string name = file.starts_with("@") ? file.substr(file.find('/') + 1) : file;
    EXPECT_TRUE(std::filesystem::exists(sandbox.Host(std::string(kFolder) + "\\" + name)));
  }
}

std::vector<std::string> Numbered(int count, const std::string& ext) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("img" + std::to_string(100 + i) + ext);
  return names;
}

const std::vector<std::string> kMixed = {"a.jpg", "B.JPG", "c d.txt", "noext", "e.tar.gz"};

const FaceCase kCases[] = {
    {"MasterNameOriginalExtension",
     kMixed,
     "",
     [](app::frmMain& m) { m.txtMasterName.UserType("Trip_"); },
     {"--master", "Trip_"}},
    {"CounterPaddedToTheHighest",
     Numbered(12, ".jpg"),
     "",
     [](app::frmMain& m) {
       m.txtMasterName.UserType("Day ");
       m.txtCounter.SetText("1");
     },
     {"--master", "Day ", "--counter", "1"}},
    {"AFractionalCounterCountsOnByWholeSteps",
     Numbered(12, ".jpg"),
     "",
     [](app::frmMain& m) {
       m.txtMasterName.UserType("x");
       m.txtCounter.SetText("1.5");
     },
     {"--master", "x", "--counter", "1.5"}},
    {"CustomExtension",
     kMixed,
     "",
     [](app::frmMain& m) {
       m.chkExtensionCustom.UserClick();
       m.txtCustomExtension.UserType(".png");
       m.txtMasterName.UserType("x");
       m.txtCounter.SetText("5");
     },
     {"--master", "x", "--counter", "5", "--extension", "custom:.png"}},
    {"ExtensionOnly",
     kMixed,
     "",
     [](app::frmMain& m) {
       m.chkExtensionOnly.UserClick();
       m.txtCustomExtension.UserType("TXT");
     },
     {"--extension-only", "TXT"}},
    {"FilterOnlyReplaceAndSmartCase",
     {"my holiday pic.jpg", "MY OTHER PIC.JPG", "x.png"},
     "FirstLetterUpperCase:=Yes\nStringReplacePart_old:=pic\nStringReplacePart_new:=photo\n",
     [](app::frmMain& m) { m.chkRunFiltering.UserClick(); },
     {"--filter-only"}},
    {"ReplaceFromTheCommandLine",
     {"a b.jpg", "c b.jpg"},
     "StringReplacePart_old:=b\nStringReplacePart_new:=Z\n",
     [](app::frmMain& m) { m.chkRunFiltering.UserClick(); },
     {"--filter-only", "--replace", "b", "Z"},
     ""},
    {"KeptFileAndFolderChoice",
     kMixed,
     "",
     [](app::frmMain& m) {
       m.txtMasterName.UserType("Trip_");
       m.lstCurFileNames.UserSelect(1, vb::vbCtrlMask);
       app_test::ClickImageButton(m.cmdRenameSourceFolderButton, m.cmdRenameSourceFolderButton2);
     },
     {"--master", "Trip_", "--keep", "B.JPG", "--rename-folder"}},
    {"UnusableMasterName",
     kMixed,
     "",
     [](app::frmMain& m) { m.txtMasterName.UserType("a:b"); },
     {"--master", "a:b"}},
    {"ExifDatePrefixEuro",
     {"@exif/intel.jpg", "@exif/motorola.jpg", "@exif/no_exif.jpg"},
     "ReadExifData:=Yes\nExifPrefix:=Yes\nExifEuroDate:=Yes\nExifSeparChar:=_\n",
     [](app::frmMain& m) { m.txtMasterName.UserType("Pic"); },
     {"--master", "Pic"}},
    {"ExifDateFromTheCommandLine",
     {"@exif/intel.jpg", "@exif/motorola.jpg"},
     "ReadExifData:=Yes\nExifSuffix:=Yes\nExifUSDate:=Yes\nExifSeparChar:=-\n",
     [](app::frmMain& m) { m.txtMasterName.UserType("Pic"); },
     {"--master", "Pic", "--exif", "suffix", "--date", "us", "--exif-separator", "-"},
     "ReadExifData:=No\nExifPrefix:=Yes\nExifEuroDate:=Yes\n"},
    {"SongNamesFromTheCommandLine",
     {"@mp3/id3v11_track7.mp3", "@mp3/latin1.mp3"},
     "MP3IDV1Tag:=Yes\nMP3Album:=Yes\nMP3Track:=Yes\nID3V1SeparChar:=+\n",
     [](app::frmMain& m) { m.txtMasterName.UserType("S"); },
     {"--master", "S", "--song", "album,track", "--song-separator", "+"},
     ""},
    {"BackupAndSmartCaseOptionsOverTheFile",
     {"a b.jpg"},
     "FirstLetterUpperCase:=Yes\n",
     [](app::frmMain& m) { m.chkRunFiltering.UserClick(); },
     {"--filter-only", "--smart-case"},
     "FirstLetterUpperCase:=No\n"},
    {"SongNames",
     {"@mp3/id3v11_track7.mp3", "@mp3/track12.mp3", "@mp3/no_tag.mp3", "@mp3/unsafe_title.mp3"},
     "MP3IDV1Tag:=Yes\nMP3Artist:=Yes\nMP3Title:=Yes\nMP3Track:=Yes\nID3V1SeparChar:= - \n",
     [](app::frmMain& m) { m.txtMasterName.UserType("Song"); },
     {"--master", "Song"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TwoFacesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window's renaming with backup leaves the undo record too: `corvane undo` makes that undo
// from another process, and the window's own undo withdraws the record.
class UndoAcrossFacesTest : public ::testing::Test {
 protected:
  UndoAcrossFacesTest() {
    for (const char* name : {"a.jpg", "b.jpg"})
      sandbox.MakeFile(std::string(kFolder) + "\\" + name, name);
    sandbox.MakeFile(kIni, "[Settings]\nDoBackup:=Yes\n");
    LoadAppSettings(settings, kIni);
    m.Show();
    m.txtPath.SetText(kFolder);
    m.txtMasterName.UserType("Trip_");
    ClickRename(m);
    app_test::ClickImageButton(m.cmdYesButton, m.cmdYesButton2);
    sandbox.ui.Advance(300);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.Host(kFolder)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path Record() const {
    return sandbox.Root() / "win" / "temp" / "corvane" / "undo";
  }

  app_test::Sandbox sandbox;
  AppSettings settings;
  app::frmMain m{settings, app::MainWindowLinks{}, kIni};
};

TEST_F(UndoAcrossFacesTest, TheCommandLineUndoesTheWindowsRenaming) {
  ASSERT_EQ(Names(), (std::vector<std::string>{"Trip_0.jpg", "Trip_1.jpg"}));
  ASSERT_TRUE(std::filesystem::exists(Record()));
  const CliRun run = RunCli({"undo"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_FALSE(std::filesystem::exists(Record()));
}

TEST_F(UndoAcrossFacesTest, TheWindowsUndoWithdrawsTheRecord) {
  // The undo button shows itself when the pointer crosses the window.
  m.UserMouseMove(0, 0, 100, 100);
  app_test::ClickImageButton(m.cmdUndoButton, m.cmdUndoButton2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_FALSE(std::filesystem::exists(Record()));
  EXPECT_EQ(RunCli({"undo"}).code, 3);
}

}  // namespace
}  // namespace cli_test
