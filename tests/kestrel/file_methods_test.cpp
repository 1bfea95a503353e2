// The file, folder, drive and profile methods on real files of a sandboxed drive table.
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "kestrel/kestrel_identity.h"
#include "platform/files/entry_times.h"
#include "platform/profile/profile.h"
#include "tests/kestrel/kestrel_fixture.h"

namespace {

using namespace win;

class FileMethodsTest : public KestrelFixture {
 protected:
  void SetUp() override {
    KestrelFixture::SetUp();
    MakeProgramFiles();
  }
};

TEST_F(FileMethodsTest, DriveWithoutAReadyMediumIsOne) {
  SetDriveTable("c:=" + c_ + ";c:\\windows=" + windows_ + ";d:=" + root_ + "/no-card");
  EXPECT_EQ(CallId(kestrel::DISPID_DExists, {Text("d:")}).value.iVal, 1);
  EXPECT_EQ(CallId(kestrel::DISPID_DExists, {Text("D:\\")}).value.iVal, 1);
  EXPECT_EQ(CallId(kestrel::DISPID_DExists, {Text("c")}).value.iVal, 2);
  EXPECT_EQ(CallId(kestrel::DISPID_DExists, {Text("e:")}).value.iVal, 0);
  EXPECT_EQ(CallId(kestrel::DISPID_ShortFolder, {Text("d:\\")}).number, 68);
}

TEST_F(FileMethodsTest, DatesAreTheFileSystemsInLocalTime) {
  // 2 March 2021 10:20:30 UTC as last access and modification.
  const time_t when = 1614680430;
  struct utimbuf times {
    when, when
  };
  ASSERT_EQ(utime(Host("Program.txt").c_str(), &times), 0);
  const double expected = LocalAutomationDate(when);
  for (DISPID id : {kestrel::DISPID_FileAccessed, kestrel::DISPID_FileModified}) {
    KestrelCall call = CallId(id, {Text("c:\\Program.txt")});
    ASSERT_EQ(call.hr, S_OK);
    EXPECT_EQ(call.value.vt, VT_DATE);
    EXPECT_DOUBLE_EQ(call.value.date, expected);
  }
  // Created now (or, without a birth time, at the last status change): not before the test.
  const double now = LocalAutomationDate(time(nullptr));
  KestrelCall created = CallId(kestrel::DISPID_FileCreated, {Text("c:\\Program.txt")});
  ASSERT_EQ(created.value.vt, VT_DATE);
  EXPECT_LE(created.value.date, now + 1.0 / 86400);
  KestrelCall folder = CallId(kestrel::DISPID_FolderCreated, {Text("c:\\Program Files")});
  ASSERT_EQ(folder.hr, S_OK);
  EXPECT_EQ(folder.value.vt, VT_DATE);
  EXPECT_NEAR(folder.value.date, now, 60.0 / 86400);
}

// Automation dates count days from 30 December 1899 in local time, summer time included.
TEST(AutomationDateTest, LocalTimeOfTheZoneInForce) {
  const char* old = std::getenv("TZ");
  const std::string kept = old != nullptr ? old : "";
  const struct {
    const char* zone;
    long long seconds;
    double expected;
  } table[] = {
      {"UTC0", 0, 25569},
      {"UTC0", 1614680430, 25569 + 1614680430 / 86400.0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 0, 25569 + 1 / 24.0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1625097600, 25569 + 1625097600 / 86400.0 + 2 / 24.0},
      {"EST5EDT,M3.2.0,M11.1.0", 0, 25569 - 5 / 24.0},
  };
  for (const auto& c : table) {
    setenv("TZ", c.zone, 1);
    tzset();
    EXPECT_DOUBLE_EQ(LocalAutomationDate(c.seconds), c.expected) << c.zone << " " << c.seconds;
  }
  if (old != nullptr) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(FileMethodsTest, RemoveINIKeyRemovesOnlyTheNamedKey) {
  MakeFile("app.ini", "[Main]\nKeep=1\nGone=2\nAlso=3\n[Other]\nGone=4\n");
  KestrelCall call =
      CallId(kestrel::DISPID_RemoveINIKey, {Text("main"), Text("gone"), Text("c:\\app.ini")});
  ASSERT_EQ(call.hr, S_OK);
  EXPECT_EQ(call.value.vt, VT_EMPTY);
  EXPECT_EQ(Content("app.ini"), "[Main]\nKeep=1\nAlso=3\n[Other]\nGone=4\n");
  // Missing file, section or key, and an empty key: the same empty result, nothing changed.
  for (const auto& [section, key, file] : {std::tuple{"Main", "Nope", "c:\\app.ini"},
                                           {"Nope", "Keep", "c:\\app.ini"},
                                           {"Main", "", "c:\\app.ini"},
                                           {"Main", "Keep", "c:\\missing.ini"}}) {
    KestrelCall quiet =
        CallId(kestrel::DISPID_RemoveINIKey, {Text(section), Text(key), Text(file)});
    EXPECT_EQ(quiet.hr, S_OK);
    EXPECT_EQ(quiet.value.vt, VT_EMPTY);
  }
  EXPECT_EQ(Content("app.ini"), "[Main]\nKeep=1\nAlso=3\n[Other]\nGone=4\n");
  EXPECT_FALSE(Exists("missing.ini"));
}

// A host's path with "." and ".." steps gets the answers of the path it names, as on Windows: the
// steps are taken on the text (a step through a missing folder too) and never above the drive's
// root. The program's own paths still refuse them.
TEST_F(FileMethodsTest, PathsWithDotStepsAnswerForThePathTheyName) {
  SetDriveTable("c:=" + c_ + ";c:\\windows=" + windows_ + ";d:=" + root_ + "/no-card");
  const struct {
    DISPID id;
    const char* path;
    std::string answer;  // a truth value as "-1" or "0", a text, or the error's number
  } cases[] = {
      {kestrel::DISPID_FExists, "c:\\Program Files\\..\\Program.txt", "-1"},
      {kestrel::DISPID_FExists, "c:\\Program Files\\.\\readme.txt", "-1"},
      {kestrel::DISPID_FExists, "c:\\missing\\..\\Program.txt", "-1"},
      {kestrel::DISPID_FExists, "c:/Program Files/../Program.txt", "-1"},
      {kestrel::DISPID_FExists, "c:\\..\\Program.txt", "-1"},
      {kestrel::DISPID_FExists, "C:\\..\\..\\Program Files\\readme.txt", "-1"},
      {kestrel::DISPID_FExists, "c:\\Program Files\\readme.txt\\..", "0"},
      {kestrel::DISPID_FExists, "c:\\Program.txt\\.", "-1"},
      {kestrel::DISPID_FExists, "c:\\Program Files\\..\\readme.txt", "0"},
      {kestrel::DISPID_FExists, "d:\\sub\\..\\x.txt", "0"},
      {kestrel::DISPID_DirExists, "c:\\Program Files\\Common Stuff\\..", "-1"},
      {kestrel::DISPID_DirExists, "c:\\Program Files\\Common Stuff\\..\\", "-1"},
      {kestrel::DISPID_DirExists, "c:\\Program Files\\..\\..", "-1"},
      {kestrel::DISPID_ShortPath, "c:\\Program Files\\..\\Program.txt", "C:\\Program.txt"},
      {kestrel::DISPID_ShortPath, "c:\\Program Files\\Common Stuff\\..\\readme.txt",
       "C:\\PROGRA~1\\readme.txt"},
      {kestrel::DISPID_ShortPath, "c:\\..\\Program.txt", "C:\\Program.txt"},
      {kestrel::DISPID_ShortFileLocation, "c:\\Program Files\\.\\Common Stuff\\Long Report.doc",
       "C:\\PROGRA~1\\COMMON~1"},
      {kestrel::DISPID_ShortFolder, "c:\\Program Files\\Common Stuff\\..", "C:\\PROGRA~1"},
      {kestrel::DISPID_ShortFile, "c:\\Program Files\\..\\missing.txt", "53"},
      {kestrel::DISPID_ShortFolder, "c:\\Program Files\\..\\missing", "76"},
      {kestrel::DISPID_ShortFile, "d:\\sub\\..\\x.txt", "68"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const KestrelCall call = CallId(c.id, {Text(c.path)});
    if (call.number != 0) {
      EXPECT_EQ(std::to_string(call.number), c.answer) << call.description;
    } else if (call.value.vt == VT_BOOL) {
      EXPECT_EQ(std::to_string(call.value.boolVal), c.answer);
    } else {
      ASSERT_EQ(call.value.vt, VT_BSTR);
      EXPECT_EQ(BstrToString(call.value.bstrVal), c.answer);
    }
  }

  const KestrelCall plain = CallId(kestrel::DISPID_FileModified, {Text("c:\\Program.txt")});
  const KestrelCall stepped =
      CallId(kestrel::DISPID_FileModified, {Text("c:\\Program Files\\..\\Program.txt")});
  ASSERT_EQ(stepped.value.vt, VT_DATE);
  EXPECT_EQ(stepped.value.date, plain.value.date);

  MakeFile("app.ini", "[Main]\nKeep=1\nGone=2\n");
  CallId(kestrel::DISPID_RemoveINIKey,
         {Text("Main"), Text("Gone"), Text("c:\\Program Files\\..\\app.ini")});
  EXPECT_EQ(Content("app.ini"), "[Main]\nKeep=1\n");

  EXPECT_FALSE(FileExists("c:\\Program Files\\..\\Program.txt"))
      << "the program's own paths never step out of the folder they name";
}

TEST_F(FileMethodsTest, AnswersDoNotDependOnWhatWasCalledBefore) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(CallId(kestrel::DISPID_FExists, {Text("c:\\Program.txt")}).value.boolVal,
              VARIANT_TRUE);
    EXPECT_EQ(CallId(kestrel::DISPID_ShortFile, {Text("c:\\missing")}).number, 53);
    EXPECT_EQ(CallId(kestrel::DISPID_ColConv, {Text("Teal")}).value.lVal, 0x808000);
  }
  ASSERT_EQ(unlink(Host("Program.txt").c_str()), 0);
  EXPECT_EQ(CallId(kestrel::DISPID_FExists, {Text("c:\\Program.txt")}).value.boolVal, VARIANT_FALSE)
      << "nothing is cached between calls";
}

}  // namespace
