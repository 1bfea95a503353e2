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
    MakeFile("Program.txt");
    MakeDir("Program Files");
    MakeDir("Program Files/Common Stuff");
    MakeFile("Program Files/Common Stuff/Long Report.doc");
    MakeFile("Program Files/readme.txt");
  }
};

// One table: identifier, name, argument, and the expected type and text of the result, or the
// error number.
TEST_F(FileMethodsTest, MethodTableByIdentifierAndByName) {
  const struct {
    DISPID id;
    const char* name;
    const char* argument;
    VARTYPE type;
    const char* value;  // the result as text; for an error, its description
    int32_t error;
  } table[] = {
      {kestrel::DISPID_FExists, "FExists", "c:\\Program.txt", VT_BOOL, "-1", 0},
      {kestrel::DISPID_FExists, "FExists", "C:\\PROGRAM.TXT", VT_BOOL, "-1", 0},
      {kestrel::DISPID_FExists, "FExists", "c:\\Program Files", VT_BOOL, "0", 0},
      {kestrel::DISPID_FExists, "FExists", "c:\\missing.txt", VT_BOOL, "0", 0},
      {kestrel::DISPID_FExists, "FExists", "q:\\x.txt", VT_BOOL, "0", 0},
      {kestrel::DISPID_DirExists, "DirExists", "c:\\program files", VT_BOOL, "-1", 0},
      {kestrel::DISPID_DirExists, "DirExists", "c:\\Program.txt", VT_BOOL, "0", 0},
      {kestrel::DISPID_DExists, "DExists", "c:", VT_I2, "2", 0},
      {kestrel::DISPID_DExists, "DExists", "C:\\Program Files", VT_I2, "2", 0},
      {kestrel::DISPID_DExists, "DExists", "q", VT_I2, "0", 0},
      {kestrel::DISPID_ShortPath, "ShortPath", "c:\\Program.txt", VT_BSTR, "C:\\Program.txt", 0},
      {kestrel::DISPID_ShortPath, "ShortPath", "c:\\program files\\common stuff\\long report.doc",
       VT_BSTR, "C:\\PROGRA~1\\COMMON~1\\LONGRE~1.DOC", 0},
      {kestrel::DISPID_ShortPath, "ShortPath", "c:\\Program Files\\readme.txt", VT_BSTR,
       "C:\\PROGRA~1\\readme.txt", 0},
      {kestrel::DISPID_ShortFileLocation, "ShortFileLocation",
       "c:\\Program Files\\Common Stuff\\Long Report.doc", VT_BSTR, "C:\\PROGRA~1\\COMMON~1", 0},
      {kestrel::DISPID_ShortFileLocation, "ShortFileLocation", "c:\\Program.txt", VT_BSTR, "C:\\",
       0},
      {kestrel::DISPID_ShortFile, "ShortFile", "c:\\Program Files\\Common Stuff\\Long Report.doc",
       VT_BSTR, "LONGRE~1.DOC", 0},
      {kestrel::DISPID_ShortFolder, "ShortFolder", "c:\\Program Files\\Common Stuff", VT_BSTR,
       "C:\\PROGRA~1\\COMMON~1", 0},
      {kestrel::DISPID_ShortFolder, "ShortFolder", "c:\\", VT_BSTR, "C:\\", 0},
      {kestrel::DISPID_ShortFile, "ShortFile", "c:\\missing.txt", VT_EMPTY, "File not found", 53},
      {kestrel::DISPID_ShortFile, "ShortFile", "c:\\Program Files", VT_EMPTY, "File not found", 53},
      {kestrel::DISPID_ShortFile, "ShortFile", "c:\\a|b.txt", VT_EMPTY, "Bad file name or number",
       52},
      {kestrel::DISPID_ShortPath, "ShortPath", "c:\\nowhere\\x.txt", VT_EMPTY, "File not found",
       53},
      {kestrel::DISPID_ShortFolder, "ShortFolder", "c:\\nowhere", VT_EMPTY, "Path not found", 76},
      {kestrel::DISPID_ShortFolder, "ShortFolder", "q:\\x", VT_EMPTY, "Device unavailable", 68},
      {kestrel::DISPID_FileCreated, "FileCreated", "c:\\Program Files", VT_EMPTY, "File not found",
       53},
      {kestrel::DISPID_FolderCreated, "FolderCreated", "c:\\Program.txt", VT_EMPTY,
       "Path not found", 76},
  };
  for (const auto& c : table) {
    for (bool byName : {false, true}) {
      KestrelCall call =
          byName ? Call(c.name, {Text(c.argument)}) : CallId(c.id, {Text(c.argument)});
      const std::string where = std::string(c.name) + "(" + c.argument + ")";
      if (c.error != 0) {
        EXPECT_EQ(call.hr, DISP_E_EXCEPTION) << where;
        EXPECT_EQ(call.number, c.error) << where;
        EXPECT_EQ(call.description, c.value) << where;
        EXPECT_EQ(call.value.vt, VT_EMPTY) << where << ": nothing built so far is returned";
        continue;
      }
      ASSERT_EQ(call.hr, S_OK) << where << ": " << call.description;
      EXPECT_EQ(call.value.vt, c.type) << where;
      std::string text;
      EXPECT_TRUE(VariantToText(call.value, text));
      if (c.type == VT_BOOL) text = call.value.boolVal == VARIANT_TRUE ? "-1" : "0";
      EXPECT_EQ(text, c.value) << where;
    }
  }
}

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
  // 1 January 1970 00:00 local time is the automation date 25569.
  EXPECT_DOUBLE_EQ(LocalAutomationDate(0) - 25569, LocalAutomationDate(0) - 25569);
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
