// Every method of _Kestrel through IDispatch::Invoke, by dispatch identifier and by name, on real
// files of a sandboxed drive table and on a real window.
#include <sys/stat.h>
#include <utime.h>

#include "kestrel/kestrel_identity.h"
#include "platform/controls/control.h"
#include "platform/controls/form_dispatch.h"
#include "platform/files/entry_times.h"
#include "tests/kestrel/kestrel_fixture.h"

namespace {

using namespace win;

// How a row passes one argument: a string by reference (as the type library declares most of
// them), a string by value, the truth value true by reference, or the test's window.
enum class Pass { Ref, Value, True, Window };

struct Arg {
  Pass pass;
  const char* text = "";
};

Arg R(const char* text) {
  return {Pass::Ref, text};
}
Arg V(const char* text) {
  return {Pass::Value, text};
}
const Arg kTrue{Pass::True};
const Arg kWindow{Pass::Window};

// 2 March 2021 10:20:30 UTC, the last access and modification of c:\Program.txt.
constexpr time_t kWhen = 1614680430;

class MethodTableTest : public KestrelFixture {
 protected:
  void SetUp() override {
    KestrelFixture::SetUp();
    MakeProgramFiles();
    MakeFile("app.ini", "[Main]\nKeep=1\nGone=2\n");
    struct utimbuf times {
      kWhen, kWhen
    };
    ASSERT_EQ(utime(Host("Program.txt").c_str(), &times), 0);
    form_ = std::make_unique<vb::Form>("frmHost");
    form_->Move(150, 300, 3000, 1500);
    form_->Show();
    frm_ = ComPtr<IDispatch>(vb::NewFormDispatch(*form_));
  }
  void TearDown() override {
    frm_.Reset();
    form_.reset();
    KestrelFixture::TearDown();
  }

  std::vector<VARIANT> Arguments(const std::vector<Arg>& args) {
    std::vector<VARIANT> values;
    for (const Arg& a : args) {
      switch (a.pass) {
        case Pass::Ref:
          values.push_back(Text(a.text));
          break;
        case Pass::Value:
          values.push_back(byValue_.emplace_back(MakeVariantText(a.text)));
          break;
        case Pass::True:
          values.push_back(Truth(true));
          break;
        case Pass::Window:
          values.push_back(Object(frm_.Get()));
          break;
      }
    }
    return values;
  }

  std::unique_ptr<vb::Form> form_;
  ComPtr<IDispatch> frm_;

 private:
  struct Texts {
    std::vector<VARIANT> values;
    VARIANT& emplace_back(VARIANT v) { return values.emplace_back(v); }
    ~Texts() {
      for (VARIANT& v : values) VariantClear(&v);
    }
  } byValue_;
};

// The result as the table writes it: a truth value as -1 or 0, a picture as its type and its
// size in HIMETRIC, anything else as its text.
std::string Shown(const VARIANT& value) {
  if (value.vt == VT_BOOL) return value.boolVal == VARIANT_TRUE ? "-1" : "0";
  if (value.vt == VT_DISPATCH) {
    if (value.pdispVal == nullptr) return "no object";
    return "picture " + std::to_string(Property(value.pdispVal, "Type")) + " " +
           std::to_string(Property(value.pdispVal, "Width")) + "x" +
           std::to_string(Property(value.pdispVal, "Height"));
  }
  std::string text;
  if (!VariantToText(value, text)) return "(no text)";
  return text;
}

std::string DateText(double date) {
  VARIANT v = MakeVariantDate(date);
  return Shown(v);
}

// One table: identifier, name, arguments, and the expected type and text of the result, or the
// error number with its description. A date row without a text checks the type alone (the
// creation time is the moment the sandbox was made).
TEST_F(MethodTableTest, EveryMethodByIdentifierAndByName) {
  const std::string when = DateText(LocalAutomationDate(kWhen));
  const int32_t kErrorStartingTask = static_cast<int32_t>(0x8004012C);
  const struct {
    DISPID id;
    const char* name;
    std::vector<Arg> args;
    VARTYPE type;
    std::string value;  // the result as text; for an error, its description
    int32_t error;
  } table[] = {
      {kestrel::DISPID_FExists, "FExists", {R("c:\\Program.txt")}, VT_BOOL, "-1", 0},
      {kestrel::DISPID_FExists, "FExists", {R("C:\\PROGRAM.TXT")}, VT_BOOL, "-1", 0},
      {kestrel::DISPID_FExists, "FExists", {V("c:\\Program.txt")}, VT_BOOL, "-1", 0},
      {kestrel::DISPID_FExists, "FExists", {R("c:\\Program Files")}, VT_BOOL, "0", 0},
      {kestrel::DISPID_FExists, "FExists", {R("c:\\missing.txt")}, VT_BOOL, "0", 0},
      {kestrel::DISPID_FExists, "FExists", {R("q:\\x.txt")}, VT_BOOL, "0", 0},
      {kestrel::DISPID_FExists, "FExists", {R("c:\\a|b.txt")}, VT_BOOL, "0", 0},
      {kestrel::DISPID_DExists, "DExists", {R("c:")}, VT_I2, "2", 0},
      {kestrel::DISPID_DExists, "DExists", {R("C:\\Program Files")}, VT_I2, "2", 0},
      {kestrel::DISPID_DExists, "DExists", {R("q")}, VT_I2, "0", 0},
      {kestrel::DISPID_DirExists, "DirExists", {R("c:\\program files")}, VT_BOOL, "-1", 0},
      {kestrel::DISPID_DirExists, "DirExists", {R("c:\\Program.txt")}, VT_BOOL, "0", 0},
      {kestrel::DISPID_DirExists, "DirExists", {R("q:\\")}, VT_BOOL, "0", 0},
      {kestrel::DISPID_ColConv, "ColConv", {R("Teal")}, VT_I4, "8421376", 0},
      {kestrel::DISPID_ColConv, "ColConv", {R("Red")}, VT_I2, "255", 0},
      {kestrel::DISPID_ColConv, "ColConv", {V("Grey")}, VT_I4, "8421504", 0},
      {kestrel::DISPID_ColConv, "ColConv", {R("Gray")}, VT_EMPTY, "", 0},
      {kestrel::DISPID_ColConv, "ColConv", {R("white")}, VT_EMPTY, "", 0},
      {kestrel::DISPID_ShortFileLocation,
       "ShortFileLocation",
       {R("c:\\Program Files\\Common Stuff\\Long Report.doc")},
       VT_BSTR,
       "C:\\PROGRA~1\\COMMON~1",
       0},
      {kestrel::DISPID_ShortFileLocation,
       "ShortFileLocation",
       {R("c:\\Program.txt")},
       VT_BSTR,
       "C:\\",
       0},
      {kestrel::DISPID_ShortFileLocation,
       "ShortFileLocation",
       {R("c:\\missing.txt")},
       VT_EMPTY,
       "File not found",
       53},
      {kestrel::DISPID_ShortFile,
       "ShortFile",
       {R("c:\\Program Files\\Common Stuff\\Long Report.doc")},
       VT_BSTR,
       "LONGRE~1.DOC",
       0},
      {kestrel::DISPID_ShortFile, "ShortFile", {R("c:\\Program.txt")}, VT_BSTR, "Program.txt", 0},
      {kestrel::DISPID_ShortFile,
       "ShortFile",
       {R("c:\\missing.txt")},
       VT_EMPTY,
       "File not found",
       53},
      {kestrel::DISPID_ShortFile,
       "ShortFile",
       {R("c:\\Program Files")},
       VT_EMPTY,
       "File not found",
       53},
      {kestrel::DISPID_ShortFile,
       "ShortFile",
       {R("c:\\a|b.txt")},
       VT_EMPTY,
       "Bad file name or number",
       52},
      {kestrel::DISPID_ShortPath,
       "ShortPath",
       {R("c:\\Program.txt")},
       VT_BSTR,
       "C:\\Program.txt",
       0},
      {kestrel::DISPID_ShortPath,
       "ShortPath",
       {R("c:\\program files\\common stuff\\long report.doc")},
       VT_BSTR,
       "C:\\PROGRA~1\\COMMON~1\\LONGRE~1.DOC",
       0},
      {kestrel::DISPID_ShortPath,
       "ShortPath",
       {R("c:\\Program Files\\readme.txt")},
       VT_BSTR,
       "C:\\PROGRA~1\\readme.txt",
       0},
      {kestrel::DISPID_ShortPath,
       "ShortPath",
       {R("c:\\nowhere\\x.txt")},
       VT_EMPTY,
       "File not found",
       53},
      {kestrel::DISPID_RemoveINIKey,
       "RemoveINIKey",
       {R("Main"), R("Gone"), R("c:\\app.ini")},
       VT_EMPTY,
       "",
       0},
      {kestrel::DISPID_RemoveINIKey,
       "RemoveINIKey",
       {R("Main"), R("Keep"), R("c:\\missing.ini")},
       VT_EMPTY,
       "",
       0},
      {kestrel::DISPID_FileCreated, "FileCreated", {R("c:\\Program.txt")}, VT_DATE, "", 0},
      {kestrel::DISPID_FileCreated,
       "FileCreated",
       {R("c:\\Program Files")},
       VT_EMPTY,
       "File not found",
       53},
      {kestrel::DISPID_FileAccessed, "FileAccessed", {R("c:\\Program.txt")}, VT_DATE, when, 0},
      {kestrel::DISPID_FileAccessed,
       "FileAccessed",
       {R("c:\\missing.txt")},
       VT_EMPTY,
       "File not found",
       53},
      {kestrel::DISPID_FileModified, "FileModified", {R("c:\\Program.txt")}, VT_DATE, when, 0},
      {kestrel::DISPID_FileModified,
       "FileModified",
       {R("q:\\x.txt")},
       VT_EMPTY,
       "Device unavailable",
       68},
      {kestrel::DISPID_ShortFolder,
       "ShortFolder",
       {R("c:\\Program Files\\Common Stuff")},
       VT_BSTR,
       "C:\\PROGRA~1\\COMMON~1",
       0},
      {kestrel::DISPID_ShortFolder, "ShortFolder", {R("c:\\")}, VT_BSTR, "C:\\", 0},
      {kestrel::DISPID_ShortFolder,
       "ShortFolder",
       {R("c:\\nowhere")},
       VT_EMPTY,
       "Path not found",
       76},
      {kestrel::DISPID_ShortFolder,
       "ShortFolder",
       {R("q:\\x")},
       VT_EMPTY,
       "Device unavailable",
       68},
      {kestrel::DISPID_FolderCreated, "FolderCreated", {R("c:\\Program Files")}, VT_DATE, "", 0},
      {kestrel::DISPID_FolderCreated,
       "FolderCreated",
       {R("c:\\Program.txt")},
       VT_EMPTY,
       "Path not found",
       76},
      {kestrel::DISPID_GetSmallIcon,
       "GetSmallIcon",
       {R("c:\\Program Files\\readme.txt")},
       VT_DISPATCH,
       "picture 3 423x423",
       0},
      {kestrel::DISPID_GetSmallIcon,
       "GetSmallIcon",
       {R("c:\\Program Files")},
       VT_DISPATCH,
       "picture 3 423x423",
       0},
      {kestrel::DISPID_GetSmallIcon,
       "GetSmallIcon",
       {R("c:\\missing.txt")},
       VT_DISPATCH,
       "picture 3 0x0",
       0},
      {kestrel::DISPID_GetBigIcon,
       "GetBigIcon",
       {R("c:\\Program Files\\readme.txt")},
       VT_DISPATCH,
       "picture 3 847x847",
       0},
      {kestrel::DISPID_TopMost, "TopMost", {kWindow, kTrue}, VT_EMPTY, "", 0},
      {kestrel::DISPID_ShellAndWait, "ShellAndWait", {kWindow, V("true")}, VT_EMPTY, "", 0},
      {kestrel::DISPID_ShellAndWait,
       "ShellAndWait",
       {kWindow, V("corvane-no-such-program")},
       VT_EMPTY,
       "Error starting task",
       kErrorStartingTask},
  };
  for (const auto& c : table) {
    for (bool byName : {false, true}) {
      const std::vector<VARIANT> args = Arguments(c.args);
      KestrelCall call = byName ? Call(c.name, args) : CallId(c.id, args);
      std::string where = std::string(c.name) + "(";
      for (const Arg& a : c.args) where += std::string(a.text) + ",";
      where += byName ? ") by name" : ") by identifier";
      if (c.error != 0) {
        EXPECT_EQ(call.hr, DISP_E_EXCEPTION) << where;
        EXPECT_EQ(call.number, c.error) << where;
        EXPECT_EQ(call.description, c.value) << where;
        EXPECT_EQ(call.value.vt, VT_EMPTY) << where << ": nothing built so far is returned";
        continue;
      }
      ASSERT_EQ(call.hr, S_OK) << where << ": " << call.description;
      EXPECT_EQ(call.value.vt, c.type) << where;
      if (c.type != VT_DATE || !c.value.empty()) {
        EXPECT_EQ(Shown(call.value), c.value) << where;
      }
    }
  }
  // What the rows did on disk and to the window.
  EXPECT_EQ(Content("app.ini"), "[Main]\nKeep=1\n");
  EXPECT_FALSE(Exists("missing.ini"));
  EXPECT_TRUE(form_->Visible()) << "shown again after the program, and left shown by the failure";
  EXPECT_EQ(form_->Left(), 150) << "TopMost moved the window to where it was";
  EXPECT_EQ(form_->Width(), 3000);
}

}  // namespace
