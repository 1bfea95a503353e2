// The dual interface's direct entries lead to the same methods as Invoke.
#include "kestrel/kestrel_identity.h"
#include "kestrel/kestrel_interface.h"
#include "platform/com/error_info.h"
#include "platform/controls/control.h"
#include "platform/controls/form_dispatch.h"
#include "platform/windows/window_functions.h"
#include "tests/kestrel/kestrel_fixture.h"

namespace {

using namespace win;

class DualInterfaceTest : public KestrelFixture {
 protected:
  void SetUp() override {
    KestrelFixture::SetUp();
    ASSERT_EQ(control_->QueryInterface(kestrel::IID__Kestrel, reinterpret_cast<void**>(&dual_)),
              S_OK);
  }
  void TearDown() override {
    if (dual_ != nullptr) dual_->Release();
    KestrelFixture::TearDown();
  }
  kestrel::_Kestrel* dual_ = nullptr;
};

TEST_F(DualInterfaceTest, DirectEntriesAnswerAsInvokeDoes) {
  BSTR teal = SysAllocString("Teal");
  VARIANT result;
  EXPECT_EQ(dual_->ColConv(&teal, &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 0x808000);
  SysFreeString(teal);

  MakeFile("notes.txt");
  BSTR path = SysAllocString("c:\\notes.txt");
  VARIANT exists;
  EXPECT_EQ(dual_->FExists(&path, &exists), S_OK);
  EXPECT_EQ(exists.boolVal, VARIANT_TRUE);
  IDispatch* picture = nullptr;
  EXPECT_EQ(dual_->GetSmallIcon(&path, &picture), S_OK);
  ASSERT_NE(picture, nullptr);
  picture->Release();
  SysFreeString(path);

  // The same object: its identity and its dispatch interface are the control's.
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  ASSERT_EQ(dual_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a)), S_OK);
  ASSERT_EQ(control_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b)), S_OK);
  EXPECT_EQ(a, b);
  a->Release();
  b->Release();
}

TEST_F(DualInterfaceTest, FailureIsAResultCodeWithTheErrorLeftForTheCaller) {
  BSTR missing = SysAllocString("c:\\missing.txt");
  VARIANT result;
  EXPECT_EQ(dual_->ShortFile(&missing, &result), MakeHresult(0x800A0035));
  EXPECT_EQ(result.vt, VT_EMPTY);
  SysFreeString(missing);
  EXCEPINFO info;
  ASSERT_TRUE(GetErrorInfo(&info));
  EXPECT_EQ(info.wCode, 53);
  EXPECT_EQ(BstrToString(info.bstrDescription), "File not found");
  ClearExcepInfo(&info);
  EXPECT_FALSE(GetErrorInfo(&info)) << "reported once";

  vb::Form form("frmHost");
  form.Show();
  IDispatch* frm = vb::NewFormDispatch(form);
  BSTR line = SysAllocString("corvane-no-such-program");
  EXPECT_EQ(dual_->ShellAndWait(&frm, line), MakeHresult(0x8004012C));
  EXPECT_TRUE(form.Visible());
  SysFreeString(line);
  ASSERT_TRUE(GetErrorInfo(&info));
  EXPECT_EQ(BstrToString(info.bstrDescription), "Error starting task");
  ClearExcepInfo(&info);

  VARIANT_BOOL onTop = VARIANT_TRUE;
  form.Move(150, 300, 3000, 1500);
  EXPECT_EQ(dual_->TopMost(&frm, &onTop, &result), S_OK);
  EXPECT_EQ(GetWindowLongA(form.hWnd(), GWL_EXSTYLE), WS_EX_TOPMOST);
  ForgetWindow(form.hWnd());
  frm->Release();
}

}  // namespace
