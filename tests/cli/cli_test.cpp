// The command line on real folders: its exit codes and messages, the JSON it prints, the
// question before a rename, and the folders it refuses.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QJsonArray>

#include "cli/command_line.h"
#include "platform/files/files.h"
#include "platform/files/state_files.h"
#include "tests/app/app_sandbox.h"
#include "tests/cli/cli_run.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    for (const char* name : {"a.jpg", "b.jpg", "c.png"})
      sandbox.MakeFile(std::string("c:\\trip\\") + name, name);
    sandbox.MakeFile("c:\\corvane\\settings.ini", "[Settings]\n");
  }
  std::string Trip() const { return sandbox.Host("c:\\trip").string(); }
  std::string Ini() const { return sandbox.Host("c:\\corvane\\settings.ini").string(); }
  std::vector<std::string> Args(std::vector<std::string> args) const {
    args.insert(args.end(), {"--settings", Ini()});
    return args;
  }
  std::vector<std::string> Names(const std::string& winFolder = "c:\\trip") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(sandbox.Host(winFolder)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Every file's content, sorted: a rename that replaced a file would lose one.
  std::vector<std::string> Contents() const {
    std::vector<std::string> contents;
    for (const auto& entry : fs::directory_iterator(sandbox.Host("c:\\trip"))) {
      std::ifstream in(entry.path(), std::ios::binary);
      contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::sort(contents.begin(), contents.end());
    return contents;
  }

  fs::path UndoRecord() const { return sandbox.Root() / "win" / "temp" / "corvane" / "undo"; }
  fs::path Backup() const { return sandbox.Root() / "win" / "temp" / "corvane" / "backup"; }

  app_test::Sandbox sandbox;
};

const std::vector<std::string> kOriginals = {"a.jpg", "b.jpg", "c.png"};

struct ExitCase {
  const char* name;
  // "TRIP" stands for the folder, "INI" for the settings file, "EMPTY" for an empty folder;
  // "BLOCKED" and "BUSY" for the folder when its backup cannot be made or when another Corvane
  // is renaming.
  std::vector<std::string> args;
  int code;
  const char* message;  // a part of what standard error says
};

class ExitCodeTest : public CliTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodeTest, EachOutcomeHasItsCodeAndItsMessage) {
  const ExitCase& c = GetParam();
  // A folder holds the first new name: the file that asks for it keeps its own.
  sandbox.MakeFolder("c:\\trip\\Trip_0.jpg");
  sandbox.MakeFolder("c:\\empty");
  std::vector<std::string> args;
  std::optional<win::StateLock> busy;
  for (const std::string& arg : c.args) {
    if (arg == "TRIP") {
      args.push_back(Trip());
    } else if (arg == "INI") {
      args.push_back(Ini());
    } else if (arg == "EMPTY") {
      args.push_back(sandbox.Host("c:\\empty").string());
    } else if (arg == "BLOCKED") {
      // A file where the backup is built: the backup cannot be made.
      std::ofstream(sandbox.Root() / "win" / "temp" / "corvane" / "backup.new") << "x";
      args.push_back(Trip());
    } else if (arg == "BUSY") {
      // Another Corvane holds the journal's lock while it renames.
      busy.emplace("journal.lock");
      args.push_back(Trip());
    } else {
      args.push_back(arg);
    }
  }
  const std::vector<std::string> before = Names();
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.code, c.code) << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  if (c.code >= 2) {
    EXPECT_EQ(Names(), before);
  }
}

const ExitCase kExitCases[] = {
    {"Renamed",
     {"rename", "TRIP", "--master", "New_", "--yes", "--settings", "INI"},
     0,
     "Files Renamed!"},
    {"NameTaken", {"rename", "TRIP", "--master", "Trip_", "--yes", "--settings", "INI"}, 1, "Kept"},
    {"PreviewUnusableNames",
     {"preview", "TRIP", "--filter-only", "--replace", "a", "a/", "--settings", "INI"},
     1,
     ""},
    {"InvalidMasterName",
     {"preview", "TRIP", "--master", "a|b", "--settings", "INI"},
     3,
     "Invalid Master Name!"},
    {"NoCommand", {"--bogus"}, 2, "corvane --help"},
    {"UnknownOption", {"preview", "TRIP", "--colour"}, 2, "unknown option \"--colour\""},
    {"MissingValue", {"preview", "TRIP", "--master"}, 2, "--master needs a value"},
    {"NoFolder", {"preview", "--master", "x"}, 2, "no folder given"},
    {"TwoFolders", {"preview", "TRIP", "TRIP"}, 2, "one folder only"},
    {"BadChoice", {"preview", "TRIP", "--exif", "middle"}, 2, "\"prefix\" or \"suffix\""},
    {"BadSongField", {"preview", "TRIP", "--song", "artist,genre"}, 2, "not \"genre\""},
    {"BadCounter", {"preview", "TRIP", "--master", "x", "--counter", "-3"}, 2, "written plainly"},
    {"CounterWithALeadingZero",
     {"preview", "TRIP", "--master", "x", "--counter", "01"},
     2,
     "such as 7 or 1.5 (no sign, blank, exponent or extra zero), not \"01\""},
    {"CounterTooLong",
     {"preview", "TRIP", "--master", "x", "--counter", "9999999999999999"},
     2,
     "too large to count exactly"},
    {"LongExtension", {"preview", "TRIP", "--extension", "custom:jpeg2"}, 2, "at most 4"},
    {"EmptyCustomExtension",
     {"preview", "TRIP", "--master", "x", "--extension", "custom:", "--settings", "INI"},
     3,
     "Enter Valid Extension!"},
    {"SlashInTheCustomExtension",
     {"rename", "TRIP", "--master", "x", "--extension", "custom:a/b", "--yes", "--settings", "INI"},
     3,
     "Enter Valid Extension!"},
    {"SlashInTheExtensionOnly",
     {"preview", "TRIP", "--extension-only", "a/b", "--settings", "INI"},
     3,
     "Enter Valid Extension!"},
    {"Clash", {"preview", "TRIP", "--filter-only", "--master", "x"}, 2, "--filter-only"},
    {"NoQuestionOnAPipe", {"rename", "TRIP", "--master", "x"}, 2, "--yes"},
    {"KeepOfAMissingFile",
     {"preview", "TRIP", "--master", "x", "--keep", "zzz.jpg"},
     2,
     "no file named \"zzz.jpg\""},
    {"EmptyMasterName",
     {"rename", "TRIP", "--yes", "--settings", "INI"},
     3,
     "Enter Valid File Name!"},
    {"FailedBackup",
     {"rename", "BLOCKED", "--master", "New_", "--backup", "--yes", "--settings", "INI"},
     3,
     "Backup Failed - No Files Renamed!"},
    {"AnotherCorvaneRenames",
     {"rename", "BUSY", "--master", "New_", "--yes", "--settings", "INI"},
     3,
     "Another Corvane Is Renaming"},
    {"UndoWithArguments", {"undo", "TRIP"}, 2, "undo takes no arguments"},
    {"EmptyFolder",
     {"preview", "EMPTY", "--master", "x", "--settings", "INI"},
     3,
     "No Files To Rename!"},
    {"OutsideEveryDrive", {"preview", "/", "--master", "x"}, 3, "outside every drive"},
    {"MissingFolder", {"preview", "TRIP/none", "--master", "x"}, 4, "No such file or directory"},
    {"FolderIsAFile", {"preview", "INI", "--master", "x"}, 4, "is not a folder"},
    {"MissingSettingsFile",
     {"preview", "TRIP", "--master", "x", "--settings", "TRIP/x.ini"},
     4,
     "--settings"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExitCodeTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the command line says in its own words, whole: the folders as paths of this computer
// and the reason of a refusal after the window's text. "{c:\\...}" stands for the host path of
// that Windows path, "{program}" for the program's own folder.
struct SaidCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  std::string err;
};

class SaidTest : public CliTest, public ::testing::WithParamInterface<SaidCase> {
 protected:
  std::string Expanded(std::string text) const {
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{')) {
      const std::size_t close = text.find('}', open);
      const std::string inner = text.substr(open + 1, close - open - 1);
      std::string host;
      EXPECT_TRUE(win::ResolvePath(inner == "program" ? win::AppPath() : inner, host)) << inner;
      text.replace(open, close - open + 1, host);
    }
    return text;
  }
};

TEST_P(SaidTest, SaysItInThisComputersTerms) {
  const SaidCase& c = GetParam();
  for (const char* folder : {"{c:\\usr\\share}", "{c:\\windows\\temp\\corvane\\backup}"})
    fs::create_directories(Expanded(folder));
  std::vector<std::string> args;
  for (const std::string& arg : c.args) args.push_back(Expanded(arg));
  if (args.size() > 1) args.insert(args.end(), {"--settings", Ini()});
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.code, c.code);
  EXPECT_EQ(run.err, Expanded(c.err));
  EXPECT_EQ(Names(), kOriginals);
}

const std::string kRefusedFolder = "Windows System Folder/Files - Not Allowed!\n";
const std::string kMore = "Try 'corvane --help' for more information.\n";

const SaidCase kSaidCases[] = {
    {"UnknownCommand", {"frobnicate"}, 2, "corvane: unknown command 'frobnicate'\n" + kMore},
    {"UnknownOption", {"--frobnicate"}, 2, "corvane: unknown option '--frobnicate'\n" + kMore},
    {"HostSystemFolder",
     {"preview", "{c:\\usr\\share}", "--master", "x"},
     3,
     kRefusedFolder +
         "corvane: {c:\\usr\\share} is a system folder; renaming there is not allowed\n"},
    {"WindowsSystemFolder",
     {"preview", "{c:\\windows}", "--master", "x"},
     3,
     kRefusedFolder + "corvane: {c:\\windows} is a system folder; renaming there is not allowed\n"},
    {"BackupFolder",
     {"rename", "{c:\\windows\\temp\\corvane\\backup}", "--master", "x", "--yes"},
     3,
     kRefusedFolder +
         "corvane: {c:\\windows\\temp\\corvane\\backup} is on the backup folder's path "
         "({c:\\windows\\temp\\corvane}): a backup would copy the folder into itself; renaming "
         "there is not allowed\n"},
    {"ProgramFolder",
     {"preview", "{program}", "--master", "x"},
     3,
     kRefusedFolder +
         "corvane: {program} holds the program's own files (its settings and help); renaming "
         "there is not allowed\n"},
    {"EmptyMasterNameNamesNoFolder", {"preview", "{c:\\trip}"}, 3, "Enter Valid File Name!\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaidTest, ::testing::ValuesIn(kSaidCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A word that names no entry is a command the program does not know; a folder of that name
// opens the window on it.
TEST_F(CliTest, AWordIsACommandUnlessAnEntryHasItsName) {
  EXPECT_TRUE(cli::WantsCommandLine({"frobnicate"}));
  EXPECT_FALSE(cli::WantsCommandLine({Trip()}));
  EXPECT_FALSE(cli::WantsCommandLine({"./frobnicate"}));
  EXPECT_FALSE(cli::WantsCommandLine({"~/frobnicate"}));
  EXPECT_TRUE(cli::AsksForInformationOnly({"--version"}));
  EXPECT_FALSE(cli::AsksForInformationOnly({"preview", "--help"}));
}

// With the natural order the counter follows the file manager's order: each file, whose content
// is its old name, ends as T0, T1, ... in the order given. Through the rename, so that the plan
// that runs is the one counted.
struct NaturalCase {
  const char* name;
  std::vector<std::string> args;  // besides rename FOLDER --master T --yes --settings INI
  std::string settings;           // the settings file's [Settings] lines
  std::vector<std::string> names;
  std::vector<std::string> counted;  // the old names in the order of the counter
};

class NaturalOrderTest : public CliTest, public ::testing::WithParamInterface<NaturalCase> {};

TEST_P(NaturalOrderTest, TheCounterFollowsTheOrderChosen) {
  const NaturalCase& c = GetParam();
  for (const char* name : {"a.jpg", "b.jpg", "c.png"})
    fs::remove(sandbox.Host("c:\\trip\\") / name);
  for (const std::string& name : c.names) sandbox.MakeFile("c:\\trip\\" + name, name);
  std::ofstream(Ini()) << "[Settings]\n" << c.settings;
  std::vector<std::string> args = {"rename", Trip(), "--master", "T", "--yes", "--settings", Ini()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CliRun run = RunCli(args);
  ASSERT_EQ(run.code, 0) << run.err;
  for (std::size_t i = 0; i < c.counted.size(); ++i) {
    const std::string& old = c.counted[i];
    const std::string ext = old.substr(old.rfind('.'));
    std::ifstream in(sandbox.Host("c:\\trip\\T" + std::to_string(i) + ext), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(content, old) << "T" << i << ext;
  }
}

const std::vector<std::string> kNumbered = {"file_10.jpg", "File_2.JPG", "file_1.jpg",
                                            "file_9.jpg"};

const NaturalCase kNaturalCases[] = {
    {"ByValueOnRequest",
     {"--natural-order"},
     "",
     kNumbered,
     {"file_1.jpg", "File_2.JPG", "file_9.jpg", "file_10.jpg"}},
    {"PlainByDefault",
     {},
     "",
     kNumbered,
     {"file_1.jpg", "file_10.jpg", "File_2.JPG", "file_9.jpg"}},
    {"FromTheSettingsFile",
     {},
     "NaturalOrder:=Yes\n",
     kNumbered,
     {"file_1.jpg", "File_2.JPG", "file_9.jpg", "file_10.jpg"}},
    {"TheCommandLineWinsOverTheFile",
     {"--no-natural-order"},
     "NaturalOrder:=Yes\n",
     kNumbered,
     {"file_1.jpg", "file_10.jpg", "File_2.JPG", "file_9.jpg"}},
    {"LeadingZeros",
     {"--natural-order"},
     "",
     {"p1.png", "p010.png", "p02.png", "p001.png"},
     {"p001.png", "p1.png", "p02.png", "p010.png"}},
    {"NotUtf8",
     {"--natural-order"},
     "",
     {"\xff"
      "10.jpg",
      "\xff"
      "9.jpg",
      "caf\xe9"
      "1.jpg"},
     {"caf\xe9"
      "1.jpg",
      "\xff"
      "9.jpg",
      "\xff"
      "10.jpg"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NaturalOrderTest, ::testing::ValuesIn(kNaturalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, PreviewJsonHoldsFolderPairsAndCountsAndChangesNothing) {
  const CliRun run = RunCli(Args(
      {"preview", Trip(), "--master", "Trip_", "--keep", "b.jpg", "--rename-folder", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  const QJsonObject plan = ParseJson(run.out);
  EXPECT_EQ(plan["folder"].toString().toStdString(), Trip());
  EXPECT_EQ(plan["newFolderName"].toString().toStdString(), "Trip");
  const QJsonArray pairs = plan["pairs"].toArray();
  ASSERT_EQ(pairs.size(), 3);
  EXPECT_EQ(pairs[0].toObject()["old"].toString(), "a.jpg");
  EXPECT_EQ(pairs[0].toObject()["new"].toString(), "Trip_0.jpg");
  EXPECT_EQ(pairs[0].toObject()["status"].toString(), "rename");
  EXPECT_FALSE(pairs[0].toObject().contains("reason"));
  EXPECT_EQ(pairs[1].toObject()["status"].toString(), "kept");
  EXPECT_EQ(pairs[1].toObject()["reason"].toString(), "excluded");
  EXPECT_EQ(pairs[2].toObject()["new"].toString(), "Trip_1.png");
  const QJsonObject counts = plan["counts"].toObject();
  EXPECT_EQ(counts["files"].toInt(), 3);
  EXPECT_EQ(counts["rename"].toInt(), 2);
  EXPECT_EQ(counts["excluded"].toInt(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.png"}));
}

// A preview changes nothing on disk, the program's own state included: on an account that never
// renamed, it leaves no state folder and no lock behind; a rename then makes them as it needs.
TEST_F(CliTest, APreviewLeavesNoStateFileBehind) {
  const fs::path state = sandbox.Root() / "state" / "corvane";
  fs::remove_all(state);
  const CliRun run = RunCli(Args({"preview", Trip(), "--master", "x"}));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(fs::exists(state)) << "the state folder was made";
  const CliRun renamed = RunCli(Args({"rename", Trip(), "--master", "x", "--yes"}));
  ASSERT_EQ(renamed.code, 0) << renamed.err;
  EXPECT_TRUE(fs::exists(state / "journal.lock"));
  EXPECT_FALSE(fs::exists(state / "journal"));
}

// Two names that differ only in bytes that are not UTF-8 stay two names in both outputs, and a
// name with controls cannot steer the terminal or fake a line of the table.
TEST_F(CliTest, NamesThatAreNotUtf8OrHoldControlsStayApartAndAreShownSafely) {
  sandbox.MakeFile("c:\\trip\\bad\xff\x1b[2J.jpg", "x");
  sandbox.MakeFile("c:\\trip\\bad\xff\xfename.txt", "1");
  sandbox.MakeFile("c:\\trip\\bad\xfe\xffname.txt", "2");
  sandbox.MakeFile("c:\\trip\\z\nc.png     T4.png", "3");
  const CliRun json = RunCli(Args({"preview", Trip(), "--master", "T", "--json"}));
  ASSERT_EQ(json.code, 0) << json.err;
  std::map<std::string, QJsonObject> byOld;  // the pairs by the bytes of their old names
  for (const QJsonValue pair : ParseJson(json.out)["pairs"].toArray()) {
    const QJsonObject object = pair.toObject();
    const QByteArray bytes = object.contains("oldBytes")
                                 ? QByteArray::fromBase64(object["oldBytes"].toString().toLatin1())
                                 : object["old"].toString().toUtf8();
    byOld[bytes.toStdString()] = object;
  }
  EXPECT_EQ(byOld.size(), 7u) << json.out;
  for (const char* name : {"bad\xff\x1b[2J.jpg", "bad\xff\xfename.txt", "bad\xfe\xffname.txt"}) {
    ASSERT_EQ(byOld.count(name), 1u) << name;
    EXPECT_EQ(byOld[name]["old"].toString().toStdString().find("bad\xEF\xBF\xBD"), 0u);
  }
  EXPECT_FALSE(byOld["a.jpg"].contains("oldBytes"));
  EXPECT_FALSE(byOld["a.jpg"].contains("newBytes"));
  EXPECT_EQ(byOld["z\nc.png     T4.png"]["old"].toString().toStdString(), "z\nc.png     T4.png");

  const CliRun table = RunCli(Args({"preview", Trip(), "--master", "T"}));
  EXPECT_EQ(table.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 7 + 2) << table.out;
  for (const char* shown : {"'bad'$'\\377\\033''[2J.jpg'", "'bad'$'\\377\\376''name.txt'",
                            "'bad'$'\\376\\377''name.txt'", "'z'$'\\n''c.png     T4.png'"})
    EXPECT_NE(table.out.find(std::string("\n") + shown + "  "), std::string::npos) << shown;
}

// A folder's path in a message is quoted as a name in the table: a folder named with an escape
// cannot steer the terminal either.
TEST_F(CliTest, MessagesShowTheFolderSafely) {
  sandbox.MakeFile("c:\\es\x1b[2Jc\\a.jpg", "1");
  const std::string folder = sandbox.Host("c:\\es\x1b[2Jc").string();
  const std::string shown = "'" + sandbox.Root().string() + "/c/es'$'\\033''[2Jc'";
  const CliRun rename = RunCli(Args({"rename", folder, "--master", "T", "--backup", "--yes"}));
  ASSERT_EQ(rename.code, 0) << rename.err;
  const CliRun undo = RunCli({"undo"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(undo.out,
            "Undo done: " + shown + " holds its files as they were before the renaming.\n");
  const CliRun missing = RunCli(Args({"preview", folder + "/gone", "--master", "T"}));
  EXPECT_EQ(missing.code, 4);
  EXPECT_EQ(missing.err.find('\x1b'), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("es'$'\\033''[2Jc/gone"), std::string::npos) << missing.err;
}

// The final report lists the files that kept their names; there too a name cannot steer the
// terminal or fake a line.
TEST_F(CliTest, TheReportShowsKeptNamesSafely) {
  sandbox.MakeFile("c:\\esc\\x\x1b[2Jy.jpg", "1");
  sandbox.MakeFile("c:\\esc\\z\nfake.jpg", "2");
  sandbox.MakeFolder("c:\\esc\\T0.jpg");
  sandbox.MakeFolder("c:\\esc\\T1.jpg");
  const CliRun run =
      RunCli(Args({"rename", sandbox.Host("c:\\esc").string(), "--master", "T", "--yes"}));
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\nKept: 'x'$'\\033''[2Jy.jpg', 'z'$'\\n''fake.jpg'\n"), std::string::npos)
      << run.err;
}

TEST_F(CliTest, PreviewTableAlignsTheColumnsAndGivesTheReason) {
  const CliRun run = RunCli(Args({"preview", Trip(), "--filter-only", "--replace", "a", "A"}));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "OLD NAME  NEW NAME\n"
            "a.jpg     A.jpg\n"
            "b.jpg     b.jpg     unchanged\n"
            "c.png     c.png     unchanged\n"
            "3 files: 1 to rename, 0 kept, 2 unchanged.\n");
}

// A terminal shows each of these characters in two columns, and a name longer than the column
// still needs its gap: the new name begins where the column ends, never glued to the old one.
TEST_F(CliTest, PreviewTableKeepsWideAndLongNamesApart) {
  const std::string wide = "\xE6\x97\xA5\xE6\x9C\xAC.jpg";  // two wide characters: 8 columns
  const std::string longName = std::string(60, 'x') + ".jpg";
  sandbox.MakeFile("c:\\trip\\" + wide, "w");
  sandbox.MakeFile("c:\\trip\\" + longName, "l");
  const CliRun run = RunCli(Args({"preview", Trip(), "--master", "T"}));
  ASSERT_EQ(run.code, 0) << run.err;
  std::map<std::string, std::string> after;  // what follows each old name on its line
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    for (const std::string& name : {std::string("a.jpg"), wide, longName})
      if (line.rfind(name, 0) == 0) after[name] = line.substr(name.size());
  }
  const std::size_t column = 48 + 2;  // the widest column and its gap
  EXPECT_EQ(after["a.jpg"].find('T'), column - 5) << run.out;
  EXPECT_EQ(after[wide].find('T'), column - 8) << run.out;
  EXPECT_EQ(after[longName].find('T'), 2u) << run.out;
}

TEST_F(CliTest, RenameAsksOnATerminalAndANoLeavesEveryName) {
  const Terminal no{.in = true, .answers = {"n"}};
  CliRun run = RunCli(Args({"rename", Trip(), "--master", "T"}), no);
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("Rename 3 files? [y/N] "), std::string::npos);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.png"}));

  const Terminal yes{.in = true, .answers = {"y"}};
  run = RunCli(Args({"rename", Trip(), "--master", "T"}), yes);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"T0.jpg", "T1.jpg", "T2.png"}));
}

TEST_F(CliTest, RenameWithTheFolderReportsBothAndJsonHasTheResult) {
  const CliRun run =
      RunCli(Args({"rename", Trip(), "--master", "Day_", "--rename-folder", "--yes", "--json"}));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ParseJson(run.out)["result"].toString(), "Files and Source Folder Renamed!");
  EXPECT_EQ(Names("c:\\Day"), (std::vector<std::string>{"Day_0.jpg", "Day_1.jpg", "Day_2.png"}));
  EXPECT_FALSE(fs::exists(sandbox.Host("c:\\trip")));
}

TEST_F(CliTest, ANameHeldByAKeptFileIsNeverReplaced) {
  sandbox.MakeFile("c:\\trip\\x1.jpg", "x1.jpg");
  const std::vector<std::string> before = Contents();
  // b.jpg would become x1.jpg, which stays where it is.
  const CliRun run =
      RunCli(Args({"rename", Trip(), "--master", "x", "--keep", "x1.jpg", "--yes", "--json"}));
  EXPECT_EQ(run.code, 1) << run.err;
  const QJsonObject plan = ParseJson(run.out);
  EXPECT_EQ(plan["counts"].toObject()["taken"].toInt(), 1);
  EXPECT_EQ(plan["pairs"].toArray()[1].toObject()["reason"].toString(),
            "name held by a file that keeps its name");
  EXPECT_NE(run.err.find("Files Renamed! 1 File Kept Its Name.\nKept: b.jpg"), std::string::npos)
      << run.err;
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b.jpg", "x0.jpg", "x1.jpg", "x2.png"}));
}

TEST_F(CliTest, HelpListsEveryCommandAndVersionIsOneLine) {
  const CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* part : {"Usage: corvane [FOLDER]", "corvane preview FOLDER", "corvane rename",
                           "--master NAME", "--keep NAME", "Exit status:"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  const CliRun version = RunCli({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "Corvane v5.5 (rel.Nov-22-06)\n");
}

TEST_F(CliTest, UndoPutsBackTheNamesAndTheFolderOfARenamingWithBackup) {
  CliRun run =
      RunCli(Args({"rename", Trip(), "--master", "Day_", "--rename-folder", "--backup", "--yes"}));
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_TRUE(fs::exists(UndoRecord()));
  sandbox.MakeFile("c:\\Day\\new.txt", "saved after the renaming");

  run = RunCli({"undo"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Undo done: " + Trip()), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("1 File Added Or Changed After Renaming Was Moved To The Trash!"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Names(), kOriginals);
  EXPECT_FALSE(fs::exists(sandbox.Host("c:\\Day")));
  EXPECT_FALSE(fs::exists(UndoRecord()));
  EXPECT_TRUE(fs::exists(sandbox.Root() / "data" / "Trash" / "files" / "new.txt"))
      << "the file goes to the sandbox's Trash, not to the user's";

  run = RunCli({"undo"});
  EXPECT_EQ(run.code, 3);
  EXPECT_NE(run.err.find("nothing to undo"), std::string::npos) << run.err;
  EXPECT_EQ(Names(), kOriginals);
}

TEST_F(CliTest, EachRenamingWithBackupReplacesTheRecordOfTheOneBefore) {
  ASSERT_EQ(RunCli(Args({"rename", Trip(), "--master", "A", "--backup", "--yes"})).code, 0);
  ASSERT_EQ(RunCli(Args({"rename", Trip(), "--master", "B", "--backup", "--yes"})).code, 0);
  EXPECT_EQ(RunCli({"undo"}).code, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A0.jpg", "A1.jpg", "A2.png"}));
  EXPECT_FALSE(fs::exists(UndoRecord().string() + ".new"));
}

TEST_F(CliTest, ARenamingWithoutBackupLeavesTheLastUndoInPlace) {
  ASSERT_EQ(RunCli(Args({"rename", Trip(), "--master", "A", "--backup", "--yes"})).code, 0);
  ASSERT_EQ(RunCli(Args({"rename", Trip(), "--master", "B", "--no-backup", "--yes"})).code, 0);
  // As in the window: the undo goes back to before the renaming with backup, and the files it
  // has no copy of go to the Trash.
  const CliRun run = RunCli({"undo"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Names(), kOriginals);
}

// A record that cannot be trusted: the folder keeps its new names, and the record stays for
// the user to look at unless the backup it speaks of is gone.
struct DistrustCase {
  const char* name;
  std::function<void(const fs::path& record, const fs::path& backup)> spoil;
  const char* message;
  bool recordKept;
};

class UndoDistrustTest : public CliTest, public ::testing::WithParamInterface<DistrustCase> {};

TEST_P(UndoDistrustTest, TouchesNothingAndSaysWhy) {
  const DistrustCase& c = GetParam();
  ASSERT_EQ(RunCli(Args({"rename", Trip(), "--master", "T", "--backup", "--yes"})).code, 0);
  c.spoil(UndoRecord(), Backup());
  const std::vector<std::string> renamed = Names();
  ASSERT_EQ(renamed, (std::vector<std::string>{"T0.jpg", "T1.jpg", "T2.png"}));

  const CliRun run = RunCli({"undo"});
  EXPECT_EQ(run.code, 3);
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_EQ(Names(), renamed);
  EXPECT_EQ(fs::exists(UndoRecord()), c.recordKept);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const DistrustCase kDistrustCases[] = {
    {"Missing", [](const fs::path& record, const fs::path&) { fs::remove(record); },
     "nothing to undo", false},
    {"CutShort",
     [](const fs::path& record, const fs::path&) {
       const std::string bytes = ReadAll(record);
       WriteAll(record, bytes.substr(0, bytes.size() / 2));
     },
     "is damaged; nothing was changed", true},
    {"OneByteChanged",
     [](const fs::path& record, const fs::path&) {
       std::string bytes = ReadAll(record);
       bytes[bytes.find("a.jpg")] = 'x';
       WriteAll(record, bytes);
     },
     "is damaged; nothing was changed", true},
    {"NotARecord",
     [](const fs::path& record, const fs::path&) { WriteAll(record, "[Settings]\n"); },
     "is damaged; nothing was changed", true},
    {"BackupLostAFile",
     [](const fs::path&, const fs::path& backup) { fs::remove(backup / "b.jpg"); },
     "Backup Incomplete - No Files Restored!", false},
    {"BackupFileChanged",
     [](const fs::path&, const fs::path& backup) { WriteAll(backup / "b.jpg", "other bytes"); },
     "Backup Incomplete - No Files Restored!", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, UndoDistrustTest, ::testing::ValuesIn(kDistrustCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record that is there but cannot be read now is not "nothing to undo": the command says why,
// fails, and keeps the record, so that the undo works once it can be read again.
struct UnreadableRecordCase {
  const char* name;
  std::function<void(const fs::path& record)> spoil;
  std::function<void(const fs::path& record)> mend;
  const char* reason;
};

class UnreadableRecordTest : public CliTest,
                             public ::testing::WithParamInterface<UnreadableRecordCase> {};

TEST_P(UnreadableRecordTest, SaysWhyKeepsTheRecordAndUndoesOnceItCanBeRead) {
  const UnreadableRecordCase& c = GetParam();
  ASSERT_EQ(RunCli(Args({"rename", Trip(), "--master", "T", "--backup", "--yes"})).code, 0);
  const std::string record = ReadAll(UndoRecord());
  c.spoil(UndoRecord());
  const CliRun run = RunCli({"undo"});
  win::ClearFaults();
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("cannot be read (" + std::string(c.reason) + ")"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("nothing to undo"), std::string::npos) << run.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"T0.jpg", "T1.jpg", "T2.png"}));
  c.mend(UndoRecord());
  ASSERT_EQ(ReadAll(UndoRecord()), record) << "the record was lost";
  const CliRun undo = RunCli({"undo"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(Names(), kOriginals);
}

const UnreadableRecordCase kUnreadableRecordCases[] = {
    {"ItsFolderOutOfReach",
     [](const fs::path&) { win::InjectUnreachable("c:\\windows\\temp\\corvane", EIO); },
     [](const fs::path&) {}, "Input/output error"},
    {"AFolderInItsPlace",
     [](const fs::path& record) {
       fs::rename(record, record.string() + ".aside");
       fs::create_directory(record);
     },
     [](const fs::path& record) {
       fs::remove(record);
       fs::rename(record.string() + ".aside", record);
     },
     "is a folder"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableRecordTest, ::testing::ValuesIn(kUnreadableRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, ARecordThatCannotBeWrittenIsSaid) {
  // A folder where the record goes: the renaming is made, its undo cannot be recorded.
  fs::create_directories(UndoRecord());
  const CliRun run = RunCli(Args({"rename", Trip(), "--master", "T", "--backup", "--yes"}));
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("the undo record could not be written"), std::string::npos) << run.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"T0.jpg", "T1.jpg", "T2.png"}));
}

}  // namespace
}  // namespace cli_test
