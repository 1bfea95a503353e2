// What the preview promises, the renaming does, through both faces: each case is renamed once in
// the window (Yes) and once by `corvane rename --yes`, each in a folder of its own; the files end
// under the same names, and the files that keep their names keep them for the same reasons.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

#include "app/frm_main.h"
#include "engine/folder_pass.h"
#include "settings/app_settings.h"
#include "tests/app/app_sandbox.h"
#include "tests/cli/cli_run.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "c:\\photos\\trip";
constexpr const char* kIni = "c:\\corvane\\settings.ini";

using Lines = std::vector<std::string>;

struct PassCase {
  const char* name;
  // "x.jpg" a file; "x/" a folder; "x@" a link that leads nowhere; "A.mp3#B" an MP3 file whose
  // tag gives the title B. Every file begins with the line of its own name.
  Lines files;
  const char* settings;  // lines of section [Settings]
  std::function<void(app::frmMain&)> window;
  Lines options;
  Lines after;  // "new<-old" for each file, "x/" and "x@" for the rest, sorted
  Lines kept;   // "old: reason" for each entry that keeps its name, sorted
  const char* message;
  // What the window's confirmation and the command line's preview count, where the case has
  // files that are not renamed: both count as kept only what the final message calls kept.
  const char* confirm = nullptr;
  const char* summary = nullptr;
};

std::string Mp3Titled(const std::string& title) {
  std::string tag = "TAG" + title + std::string(30 - title.size(), '\0');
  tag += std::string(30 + 30 + 4 + 30, '\0');
  tag += '\xFF';
  return std::string(64, '\x01') + tag;
}

void MakeEntries(const app_test::Sandbox& sandbox, const Lines& files) {
  sandbox.MakeFolder(kFolder);
  for (const std::string& file : files) {
    const std::string host = sandbox.Host(kFolder).string() + "/";
    if (file.ends_with("/")) {
      fs::create_directory(host + file.substr(0, file.size() - 1));
    } else if (file.ends_with("@")) {
      fs::create_symlink("nowhere", host + file.substr(0, file.size() - 1));
    } else if (const std::size_t hash = file.find('#'); hash != std::string::npos) {
      const std::string name = file.substr(0, hash);
      std::ofstream(host + name, std::ios::binary) << name << "\n"
                                                   << Mp3Titled(file.substr(hash + 1));
    } else {
      std::ofstream(host + file, std::ios::binary) << file << "\n";
    }
  }
}

// The folder as the case writes it: each file with the name it began with.
Lines After(const app_test::Sandbox& sandbox) {
  Lines lines;
  for (const auto& entry : fs::directory_iterator(sandbox.Host(kFolder))) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      lines.push_back(name + "@");
    } else if (entry.is_directory()) {
      lines.push_back(name + "/");
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string first;
      std::getline(in, first);
      lines.push_back(name + "<-" + first);
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

struct FaceResult {
  Lines after;
  Lines kept;
  std::string message;
  std::string count;  // the confirmation's count, the preview's last line
};

FaceResult InTheWindow(const PassCase& c) {
  app_test::Sandbox sandbox;
  MakeEntries(sandbox, c.files);
  sandbox.MakeFile(kIni, std::string("[Settings]\n") + c.settings);
  AppSettings settings;
  LoadAppSettings(settings, kIni);
  app::frmMain m(settings, app::MainWindowLinks{}, kIni);
  m.Show();
  m.txtPath.SetText(kFolder);
  c.window(m);
  sandbox.ui.messages.clear();
  app_test::ClickImageButton(m.cmdRenameFilesButton, m.cmdRenameFilesButton2);
  EXPECT_TRUE(sandbox.ui.messages.empty()) << sandbox.ui.messages.front().prompt;
  FaceResult result;
  result.count = m.lblConfirmCount.Caption();
  app_test::ClickImageButton(m.cmdYesButton, m.cmdYesButton2);
  sandbox.ui.Advance(300);
  result.after = After(sandbox);
  for (const engine::PassEntry& entry : m.State().Pass.entries)
    if (entry.outcome != engine::EntryOutcome::Rename)
      result.kept.push_back(entry.current + ": " + engine::OutcomeReason(entry.outcome));
  std::sort(result.kept.begin(), result.kept.end());
  if (!sandbox.ui.messages.empty()) result.message = sandbox.ui.messages.back().prompt;
  return result;
}

FaceResult OnTheCommandLine(const PassCase& c) {
  app_test::Sandbox sandbox;
  MakeEntries(sandbox, c.files);
  sandbox.MakeFile(kIni, std::string("[Settings]\n") + c.settings);
  FaceResult result;
  Lines preview = {"preview", sandbox.Host(kFolder).string(), "--settings",
                   sandbox.Host(kIni).string()};
  preview.insert(preview.end(), c.options.begin(), c.options.end());
  const CliRun previewed = RunCli(preview);
  const std::size_t last = previewed.out.rfind('\n', previewed.out.size() - 2);
  if (last != std::string::npos) result.count = previewed.out.substr(last + 1);
  Lines args = {"rename",     sandbox.Host(kFolder).string(), "--yes", "--json",
                "--settings", sandbox.Host(kIni).string()};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const CliRun run = RunCli(args);
  EXPECT_LE(run.code, 1) << run.err;
  result.after = After(sandbox);
  const QJsonObject plan = ParseJson(run.out);
  for (const auto& value : plan["pairs"].toArray()) {
    const QJsonObject pair = value.toObject();
    if (pair["status"].toString() == "kept")
      result.kept.push_back(pair["old"].toString().toStdString() + ": " +
                            pair["reason"].toString().toStdString());
  }
  std::sort(result.kept.begin(), result.kept.end());
  result.message = plan["result"].toString().toStdString();
  return result;
}

class FolderPassFacesTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(FolderPassFacesTest, BothFacesRenameAsThePreviewSaid) {
  const PassCase& c = GetParam();
  const FaceResult window = InTheWindow(c);
  EXPECT_EQ(window.after, c.after) << "window";
  EXPECT_EQ(window.kept, c.kept) << "window";
  EXPECT_EQ(window.message, c.message) << "window";
  if (c.confirm) {
    EXPECT_EQ(window.count, c.confirm) << "window";
  }
  const FaceResult commandLine = OnTheCommandLine(c);
  EXPECT_EQ(commandLine.after, c.after) << "command line";
  EXPECT_EQ(commandLine.kept, c.kept) << "command line";
  EXPECT_EQ(commandLine.message, c.message) << "command line";
  if (c.summary) {
    EXPECT_EQ(commandLine.count, c.summary) << "command line";
  }
}

void Master(app::frmMain& m, const std::string& master, const std::string& counter) {
  m.txtMasterName.UserType(master);
  m.txtCounter.SetText(counter);
}

const char* kSongTitles =
    "MP3IDV1Tag:=Yes\nMP3Artist:=No\nMP3Album:=No\nMP3Track:=No\nMP3Title:=Yes\n";
const char* kHeld = "name held by a file or folder outside the renaming";
const char* kHeldByKept = "name held by a file that keeps its name";

const PassCase kCases[] = {
    {"ShiftUp",
     {"Trip_0.jpg", "Trip_1.jpg", "Trip_2.jpg", "Trip_3.jpg", "Trip_4.jpg"},
     "",
     [](app::frmMain& m) { Master(m, "Trip_", "1"); },
     {"--master", "Trip_", "--counter", "1"},
     {"Trip_1.jpg<-Trip_0.jpg", "Trip_2.jpg<-Trip_1.jpg", "Trip_3.jpg<-Trip_2.jpg",
      "Trip_4.jpg<-Trip_3.jpg", "Trip_5.jpg<-Trip_4.jpg"},
     {},
     "Files Renamed!"},
    {"ShiftDown",
     {"Trip_1.jpg", "Trip_2.jpg", "Trip_3.jpg"},
     "",
     [](app::frmMain& m) { Master(m, "Trip_", "0"); },
     {"--master", "Trip_", "--counter", "0"},
     {"Trip_0.jpg<-Trip_1.jpg", "Trip_1.jpg<-Trip_2.jpg", "Trip_2.jpg<-Trip_3.jpg"},
     {},
     "Files Renamed!"},
    {"InsertionIntoASequence",
     {"a.jpg", "x0.jpg", "x1.jpg"},
     "",
     [](app::frmMain& m) { Master(m, "x", "0"); },
     {"--master", "x"},
     {"x0.jpg<-a.jpg", "x1.jpg<-x0.jpg", "x2.jpg<-x1.jpg"},
     {},
     "Files Renamed!"},
    {"Swap",
     {"A.mp3#B", "B.mp3#A"},
     kSongTitles,
     [](app::frmMain& m) { Master(m, "S", "0"); },
     {"--master", "S"},
     {"A.mp3<-B.mp3", "B.mp3<-A.mp3"},
     {},
     "Files Renamed!"},
    {"ThreeCycleASwapAndAChain",
     {"A.mp3#B", "B.mp3#C", "C.mp3#A", "D.mp3#E", "E.mp3#D", "F.mp3#A2", "A2.mp3#A3"},
     kSongTitles,
     [](app::frmMain& m) { Master(m, "S", "0"); },
     {"--master", "S"},
     {"A.mp3<-C.mp3", "A2.mp3<-F.mp3", "A3.mp3<-A2.mp3", "B.mp3<-A.mp3", "C.mp3<-B.mp3",
      "D.mp3<-E.mp3", "E.mp3<-D.mp3"},
     {},
     "Files Renamed!"},
    {"SongTitleWithAColonAndAQuestionMark",
     {"track01.mp3#Second: Song?", "track02.mp3"},
     kSongTitles,
     [](app::frmMain& m) { Master(m, "S", "1"); },
     {"--master", "S", "--counter", "1"},
     {"S1.mp3<-track02.mp3", "Second_ Song_.mp3<-track01.mp3"},
     {},
     "Files Renamed!"},
    {"NameHeldByAFolder",
     {"a.jpg", "b.jpg", "x0.jpg/"},
     "",
     [](app::frmMain& m) { Master(m, "x", "0"); },
     {"--master", "x"},
     {"a.jpg<-a.jpg", "x0.jpg/", "x1.jpg<-b.jpg"},
     {std::string("a.jpg: ") + kHeld},
     "Files Renamed! 1 File Kept Its Name.\nKept: a.jpg"},
    {"NameHeldByAHiddenFile",
     {"_x.txt", ".x.txt", "y_.txt"},
     "StringReplacePart_old:=_\nStringReplacePart_new:=.\n",
     [](app::frmMain& m) { m.chkRunFiltering.UserClick(); },
     {"--filter-only"},
     {".x.txt<-.x.txt", "_x.txt<-_x.txt", "y..txt<-y_.txt"},
     {std::string("_x.txt: ") + kHeld},
     "Files Renamed! 1 File Kept Its Name.\nKept: _x.txt"},
    {"NameHeldByALink",
     {"a.jpg", "x0.jpg@"},
     "",
     [](app::frmMain& m) { Master(m, "x", "0"); },
     {"--master", "x"},
     {"a.jpg<-a.jpg", "x0.jpg@"},
     {std::string("a.jpg: ") + kHeld},
     "No Files Renamed! 1 File Kept Its Name.\nKept: a.jpg"},
    {"NameHeldByAnExcludedFile",
     {"a.jpg", "b.jpg", "x0.jpg"},
     "",
     [](app::frmMain& m) {
       Master(m, "x", "0");
       m.lstCurFileNames.UserSelect(2, vb::vbCtrlMask);
     },
     {"--master", "x", "--keep", "x0.jpg"},
     {"a.jpg<-a.jpg", "x0.jpg<-x0.jpg", "x1.jpg<-b.jpg"},
     {std::string("a.jpg: ") + kHeldByKept, "x0.jpg: excluded"},
     "Files Renamed! 1 File Kept Its Name.\nKept: a.jpg",
     "1 To Rename, 1 Kept, 1 Excluded",
     "3 files: 1 to rename, 1 kept, 1 excluded.\n"},
    {"UnchangedEntryBesideAShift",
     {"x0.jpg", "x2.jpg"},
     "",
     [](app::frmMain& m) { Master(m, "x", "0"); },
     {"--master", "x"},
     {"x0.jpg<-x0.jpg", "x1.jpg<-x2.jpg"},
     {"x0.jpg: unchanged"},
     "Files Renamed!",
     "1 To Rename, 0 Kept, 1 Unchanged",
     "2 files: 1 to rename, 0 kept, 1 unchanged.\n"},
    {"TwoEntriesToOneName",
     {"aab.txt", "ab.txt"},
     "StringReplacePart_old:=a\nStringReplacePart_new:=\n",
     [](app::frmMain& m) { m.chkRunFiltering.UserClick(); },
     {"--filter-only"},
     {"ab.txt<-ab.txt", "b.txt<-aab.txt"},
     {"ab.txt: another file gets the same name"},
     "Files Renamed! 1 File Kept Its Name.\nKept: ab.txt",
     "1 To Rename, 1 Kept",
     "2 files: 1 to rename, 1 kept.\n"},
    {"CaseTwinsOnTheRuleOfThePass",
     {"Twin.txt", "twin.txt", "other.txt"},
     "FirstLetterUpperCase:=Yes\n",
     [](app::frmMain& m) { m.chkRunFiltering.UserClick(); },
     {"--filter-only"},
     {"Other.txt<-other.txt", "Twin.txt<-Twin.txt", "twin.txt<-twin.txt"},
     {"Twin.txt: unchanged", std::string("twin.txt: ") + kHeldByKept},
     "Files Renamed! 1 File Kept Its Name.\nKept: twin.txt",
     "1 To Rename, 1 Kept, 1 Unchanged",
     "3 files: 1 to rename, 1 kept, 1 unchanged.\n"},
};

// A folder beside its case twin cannot take the twin's name: both faces say so before Yes, as
// they say it of a file, and the renaming then does what they said.
TEST(FolderRenameFacesTest, AFolderBesideItsCaseTwinKeepsItsNameAndThePreviewSaysWhy) {
  const std::string why = "a folder named \"photos\" is beside it";
  const std::string report =
      "Files Renamed! Source Folder Not Renamed!\nThe source folder kept its name: " + why + ".";
  const auto make = [](const app_test::Sandbox& sandbox) {
    sandbox.MakeFolder("c:\\case\\photos");
    for (const char* name : {"P1.jpg", "P2.jpg"})
      sandbox.MakeFile(std::string("c:\\case\\Photos\\") + name, name);
    sandbox.MakeFile(kIni, "[Settings]\n");
  };
  {
    app_test::Sandbox sandbox;
    make(sandbox);
    AppSettings settings;
    LoadAppSettings(settings, kIni);
    app::frmMain m(settings, app::MainWindowLinks{}, kIni);
    m.Show();
    m.txtPath.SetText("c:\\case\\Photos");
    m.txtMasterName.UserType("photos");
    app_test::ClickImageButton(m.cmdRenameSourceFolderButton, m.cmdRenameSourceFolderButton2);
    app_test::ClickImageButton(m.cmdRenameFilesButton, m.cmdRenameFilesButton2);
    EXPECT_EQ(m.lblConfirmCount.Caption(), "2 To Rename, 0 Kept, Folder Kept");
    EXPECT_EQ(m.lblNewSourceFolderName.Caption(), "Photos");
    EXPECT_FALSE(m.lblNewSourceFolderName.Enabled());
    EXPECT_EQ(m.lblNewSourceFolderName.ToolTipText(), "Keeps its name: " + why);
    EXPECT_FALSE(m.cmdRenameSourceFolderButtonSmall.Visible()) << "it says it will be renamed";
    sandbox.ui.messages.clear();
    app_test::ClickImageButton(m.cmdYesButton, m.cmdYesButton2);
    sandbox.ui.Advance(300);
    ASSERT_FALSE(sandbox.ui.messages.empty());
    EXPECT_EQ(sandbox.ui.messages.back().prompt, report);
    EXPECT_TRUE(fs::exists(sandbox.Host("c:\\case") / "Photos" / "photos0.jpg"));
    EXPECT_TRUE(m.lblNewSourceFolderName.Enabled());
    EXPECT_EQ(m.lblNewSourceFolderName.ToolTipText(), "");
    EXPECT_TRUE(m.cmdRenameSourceFolderButtonSmall.Visible());
  }
  app_test::Sandbox sandbox;
  make(sandbox);
  const std::string folder = (sandbox.Host("c:\\case") / "Photos").string();
  const Lines options = {"--master", "photos", "--rename-folder", "--settings",
                         sandbox.Host(kIni).string()};
  Lines preview = {"preview", folder};
  preview.insert(preview.end(), options.begin(), options.end());
  const CliRun table = RunCli(preview);
  EXPECT_EQ(table.code, 1) << table.err;
  EXPECT_NE(
      table.out.find("2 files: 2 to rename, 0 kept; the folder keeps its name: " + why + ".\n"),
      std::string::npos)
      << table.out;
  preview.push_back("--json");
  const QJsonObject plan = ParseJson(RunCli(preview).out);
  EXPECT_EQ(plan["folderStatus"].toString(), "kept");
  EXPECT_EQ(plan["folderReason"].toString().toStdString(), why);
  Lines rename = {"rename", folder, "--yes"};
  rename.insert(rename.end(), options.begin(), options.end());
  const CliRun run = RunCli(rename);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(run.err, report + "\n");
  EXPECT_TRUE(fs::exists(sandbox.Host("c:\\case") / "Photos" / "photos0.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderPassFacesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli_test
