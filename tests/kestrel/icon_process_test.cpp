// The icon methods and ShellAndWait, on real files and a real started program.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "kestrel/kestrel_identity.h"
#include "platform/com/picture.h"
#include "platform/controls/control.h"
#include "platform/controls/form_dispatch.h"
#include "platform/windows/icons.h"
#include "tests/kestrel/kestrel_fixture.h"

namespace {

using namespace win;

using IconTest = KestrelFixture;

TEST_F(IconTest, SmallAndBigIconsDifferOnlyInSize) {
  MakeFile("notes.txt", "text");
  MakeDir("photos");
  const int icons = LiveIconCount();
  for (const char* file : {"c:\\notes.txt", "c:\\photos"}) {
    KestrelCall small = CallId(kestrel::DISPID_GetSmallIcon, {Text(file)});
    KestrelCall big = Call("GetBigIcon", {Text(file)});
    ASSERT_EQ(small.hr, S_OK);
    ASSERT_EQ(small.value.vt, VT_DISPATCH);
    ASSERT_NE(small.value.pdispVal, nullptr);
    ASSERT_NE(big.value.pdispVal, nullptr);
    EXPECT_EQ(Property(small.value.pdispVal, "Type"), 3) << "an icon";
    EXPECT_EQ(Property(big.value.pdispVal, "Type"), 3);
    // 16 and 32 pixels in HIMETRIC at 96 pixels per inch.
    EXPECT_EQ(Property(small.value.pdispVal, "Width"), 423) << file;
    EXPECT_EQ(Property(small.value.pdispVal, "Height"), 423);
    EXPECT_EQ(Property(big.value.pdispVal, "Width"), 847);
    EXPECT_EQ(Property(big.value.pdispVal, "Height"), 847);
    const HICON handle = Property(small.value.pdispVal, "Handle");
    int width = 0, height = 0;
    ASSERT_TRUE(IconSize(handle, &width, &height));
    EXPECT_EQ(width, 16);
    ComPtr<IDispatch> asPicture;
    EXPECT_EQ(small.value.pdispVal->QueryInterface(IID_IPictureDisp, asPicture.PutVoid()), S_OK);
  }
  EXPECT_EQ(LiveIconCount(), icons) << "each picture destroyed its icon when released";

  // A file without an icon still gives a picture, one that holds no icon.
  KestrelCall none = CallId(kestrel::DISPID_GetSmallIcon, {Text("c:\\missing.txt")});
  ASSERT_EQ(none.hr, S_OK);
  ASSERT_NE(none.value.pdispVal, nullptr);
  EXPECT_EQ(Property(none.value.pdispVal, "Handle"), 0);
  EXPECT_EQ(Property(none.value.pdispVal, "Width"), 0);
}

// The window's visible state at each change.
struct VisibleRecorder : vb::FormObserver {
  void ControlChanged(vb::Control&, vb::Aspect) override {}
  void FormChanged(vb::Form& form, vb::Aspect aspect) override {
    if (aspect == vb::Aspect::Visible) states.push_back(form.Visible());
  }
  std::vector<bool> states;
};

class ShellAndWaitTest : public KestrelFixture {
 protected:
  void SetUp() override {
    KestrelFixture::SetUp();
    form_ = std::make_unique<vb::Form>("frmHost");
    form_->Show();
    frm_ = ComPtr<IDispatch>(vb::NewFormDispatch(*form_));
  }
  void TearDown() override {
    frm_.Reset();
    form_.reset();
    KestrelFixture::TearDown();
  }
  std::unique_ptr<vb::Form> form_;
  ComPtr<IDispatch> frm_;
};

TEST_F(ShellAndWaitTest, WaitsForTheProgramWithTheWindowHidden) {
  MakeDir("tools");
  // The program records whether the window was hidden while it ran, through a file the test
  // reads afterwards; it ends after a short while.
  MakeFile("tools/task.sh", "#!/bin/sh\nsleep 0.2\necho ran > \"$1\"\n");
  ASSERT_EQ(chmod(Host("tools/task.sh").c_str(), 0755), 0);
  VisibleRecorder recorder;
  form_->Attach(&recorder);
  const std::string line = "c:\\tools\\task.sh \"" + Host("out put.txt") + "\"";
  VARIANT byValue = MakeVariantText(line);
  KestrelCall call = CallId(kestrel::DISPID_ShellAndWait, {Object(frm_.Get()), byValue});
  VariantClear(&byValue);
  form_->Detach(&recorder);
  ASSERT_EQ(call.hr, S_OK) << call.description;
  EXPECT_EQ(call.value.vt, VT_EMPTY);
  EXPECT_EQ(Content("out put.txt"), "ran\n") << "the call returned after the program ended";
  EXPECT_EQ(recorder.states, (std::vector<bool>{false, true})) << "hidden, then shown again";
}

TEST_F(ShellAndWaitTest, ProgramThatCannotStartRaisesErrorStartingTask) {
  for (const char* line : {"corvane-no-such-program --flag", "c:\\missing\\tool", ""}) {
    VARIANT byValue = MakeVariantText(line);
    KestrelCall call = CallId(kestrel::DISPID_ShellAndWait, {Object(frm_.Get()), byValue});
    VariantClear(&byValue);
    EXPECT_EQ(call.hr, DISP_E_EXCEPTION) << line;
    EXPECT_EQ(call.number, static_cast<int32_t>(0x8004012C)) << line;
    EXPECT_EQ(call.description, "Error starting task");
    EXPECT_TRUE(form_->Visible()) << "frm left as it was";
  }
}

// Waits up to five seconds for a host file to hold a whole line.
std::string AwaitLine(const std::string& host) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(host);
    std::string line;
    if (std::getline(in, line) && !in.fail() && !line.empty()) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "";
}

TEST_F(ShellAndWaitTest, AProgramThatOutlivesItsHostIsNotKilled) {
  MakeDir("tools");
  // Says who it is, lingers, then leaves a mark.
  MakeFile("tools/linger.sh", "#!/bin/sh\necho $$ > \"$1.pid\"\nsleep 1\necho done > \"$1\"\n");
  ASSERT_EQ(chmod(Host("tools/linger.sh").c_str(), 0755), 0);
  const std::string drives = "c:=" + c_ + ";c:\\windows=" + windows_;
  const std::string line = "c:\\tools\\linger.sh \"" + Host("mark") + "\"";
  const pid_t host = fork();
  ASSERT_GE(host, 0);
  if (host == 0) {
    setenv("CORVANE_DRIVES", drives.c_str(), 1);
    execl(KESTREL_CALL, KESTREL_CALL, "ShellAndWait", "form", line.c_str(), nullptr);
    _exit(127);
  }
  const std::string pid = AwaitLine(Host("mark.pid"));
  // The host goes while it waits on the program.
  kill(host, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(host, &status, 0), host);
  ASSERT_FALSE(pid.empty()) << "the program was started";
  EXPECT_EQ(AwaitLine(Host("mark")), "done") << "the program ran to its end after its host";
}

}  // namespace
