#include <memory>

#include "platform/controls/controls.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

// Records what the window system is told.
class WindowSystem : public RecordingUi {
 public:
  void FormShown(Form& form) override { events.push_back("shown " + form.Name()); }
  void FormHidden(Form& form) override { events.push_back("hidden " + form.Name()); }
  void FormUnloaded(Form& form) override { events.push_back("unloaded " + form.Name()); }
  std::vector<std::string> events;
};

struct MainForm : Form {
  MainForm() : Form("frmMain") {}
  Image cmdUndoButton3{*this, "cmdUndoButton3"};
  Image cmdUndoButton{*this, "cmdUndoButton"};
  Frame frmConfirm{*this, "frmConfirm"};
  Label Label1{*this, "Label1", &frmConfirm};
  CommandButton cmdOK{*this, "cmdOK"};
};

class FormTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    InstallUiServices(&windows);
  }
  WindowSystem windows;
  MainForm form;
};

TEST_F(FormTest, ShowRunsLoadOnceAndTellsTheWindowSystem) {
  int loads = 0;
  form.Load = [&] {
    ++loads;
    EXPECT_TRUE(form.Loaded());
  };
  form.Show();
  form.Show();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(windows.events, (std::vector<std::string>{"shown frmMain", "shown frmMain"}));
}

TEST_F(FormTest, HideLoadsAFormWithoutShowingIt) {
  int loads = 0;
  form.Load = [&] { ++loads; };
  form.Hide();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(form.Loaded());
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(windows.events.empty());
  form.Show();
  form.Hide();
  EXPECT_EQ(windows.events, (std::vector<std::string>{"shown frmMain", "hidden frmMain"}));
}

TEST_F(FormTest, UnloadRunsItsHandlerOnceHidesAndMayLoadAgain) {
  int loads = 0, unloads = 0;
  form.Load = [&] { ++loads; };
  form.Unload_ = [&] {
    ++unloads;
    form.Unload();  // closing code that reaches the form again
  };
  form.Show();
  form.Unload();
  form.Unload();
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(windows.events,
            (std::vector<std::string>{"shown frmMain", "hidden frmMain", "unloaded frmMain"}));
  form.Show();
  EXPECT_EQ(loads, 2);
}

TEST_F(FormTest, UserCloseAsksQueryUnloadFirst) {
  int unloads = 0;
  int refuse = 1;
  form.QueryUnload = [&](int& cancel) { cancel = refuse; };
  form.Unload_ = [&] { ++unloads; };
  form.Show();
  form.UserClose();
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(unloads, 0);
  refuse = 0;
  form.UserClose();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(unloads, 1);
}

TEST_F(FormTest, HandlesNameTheirFormUntilItIsGone) {
  auto other = std::make_unique<Form>("frmAbt");
  const std::intptr_t handle = other->hWnd();
  EXPECT_NE(handle, form.hWnd());
  EXPECT_NE(handle, 0);
  EXPECT_EQ(FormFromHandle(handle), other.get());
  EXPECT_EQ(FormFromHandle(form.hWnd()), &form);
  other.reset();
  EXPECT_EQ(FormFromHandle(handle), nullptr);
  EXPECT_EQ(FormFromHandle(0), nullptr);
}

TEST_F(FormTest, ShownAsksTheContainersAndTheForm) {
  EXPECT_FALSE(form.Label1.IsShown());  // the form is not shown yet
  form.Show();
  EXPECT_TRUE(form.Label1.IsShown());
  form.frmConfirm.SetVisible(false);
  EXPECT_TRUE(form.Label1.Visible());
  EXPECT_FALSE(form.Label1.IsShown());
  EXPECT_TRUE(form.cmdOK.IsShown());
  form.frmConfirm.SetVisible(true);
  form.Hide();
  EXPECT_FALSE(form.cmdOK.IsShown());
}

TEST_F(FormTest, LaterControlsLieInFrontUntilRestacked) {
  EXPECT_LT(form.cmdUndoButton3.StackIndex(), form.cmdUndoButton.StackIndex());
  form.cmdUndoButton3.ZOrder(0);
  EXPECT_EQ(form.cmdUndoButton3.StackIndex(), static_cast<int>(form.Controls().size()) - 1);
  EXPECT_GT(form.cmdUndoButton3.StackIndex(), form.cmdUndoButton.StackIndex());
  form.cmdUndoButton3.ZOrder(1);
  EXPECT_EQ(form.cmdUndoButton3.StackIndex(), 0);
  EXPECT_EQ(form.Controls().front(), &form.cmdUndoButton3);
  EXPECT_EQ(form.FindControl("cmdOK"), &form.cmdOK);
  EXPECT_EQ(form.FindControl("nothing"), nullptr);
}

TEST_F(FormTest, RefreshReachesTheViewAndTheScreen) {
  testing::CountingObserver view;
  form.Attach(&view);
  form.Label1.Refresh();
  EXPECT_EQ(view.Count(Aspect::Repaint), 1);
  form.Refresh();
  EXPECT_EQ(view.forms, (std::vector<Aspect>{Aspect::Repaint}));
  EXPECT_EQ(windows.flushes, 1);
  form.Detach(&view);
}

// Every setter returns early when nothing changes, so a view hears only real changes.
TEST_F(FormTest, SettersNotifyOnlyChanges) {
  testing::CountingObserver view;
  form.Attach(&view);
  form.Attach(&view);  // attaching twice hears once
  form.Label1.SetCaption("PLEASE CONFIRM CHANGES!");
  form.Label1.SetCaption("PLEASE CONFIRM CHANGES!");
  form.cmdOK.Move(1, 2, 3, 4);
  form.cmdOK.Move(1, 2, 3, 4);
  form.cmdOK.SetVisible(true);
  form.cmdOK.SetForeColor(0xFF0000);
  form.cmdOK.SetForeColor(0xFF0000);
  form.SetCaption("Corvane Settings");
  form.SetCaption("Corvane Settings");
  EXPECT_EQ(view.Count(Aspect::Text), 1);
  EXPECT_EQ(view.Count(Aspect::Geometry), 1);
  EXPECT_EQ(view.Count(Aspect::Visible), 0);
  EXPECT_EQ(view.Count(Aspect::Style), 1);
  EXPECT_EQ(view.forms, (std::vector<Aspect>{Aspect::Text}));
  EXPECT_EQ(view.controls.size(), 3u);
  form.Detach(&view);
  form.Label1.SetCaption("other");
  EXPECT_EQ(view.controls.size(), 3u);
}

class SelfDetaching : public testing::CountingObserver {
 public:
  explicit SelfDetaching(Form& form) : form_(form) {}
  void ControlChanged(Control& control, Aspect aspect) override {
    CountingObserver::ControlChanged(control, aspect);
    form_.Detach(this);
  }

 private:
  Form& form_;
};

TEST_F(FormTest, AnObserverMayDetachWhileItIsTold) {
  SelfDetaching first(form);
  testing::CountingObserver second;
  form.Attach(&first);
  form.Attach(&second);
  form.cmdOK.SetCaption("OK");
  form.cmdOK.SetCaption("Cancel");
  EXPECT_EQ(first.controls.size(), 1u);
  EXPECT_EQ(second.controls.size(), 2u);
  form.Detach(&second);
}

TEST_F(FormTest, DisabledControlsContainersAndFormsIgnoreInput) {
  int clicks = 0, moves = 0;
  form.Label1.Click = [&] { ++clicks; };
  form.Label1.MouseMove = [&](int, int, float, float) { ++moves; };
  form.Label1.UserClick();  // the form is not shown
  form.Show();
  form.Label1.UserClick();
  form.frmConfirm.SetEnabled(false);
  form.Label1.UserClick();
  form.frmConfirm.SetEnabled(true);
  form.SetEnabled(false);
  form.Label1.UserClick();
  form.Label1.UserMouseMove(0, 0, 1, 1);
  form.SetEnabled(true);
  form.Label1.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(moves, 1);
}

TEST_F(FormTest, FormInputRunsTheFormsEvents) {
  std::vector<int> buttons;
  int key = 0;
  form.MouseDown = [&](int button, int, float, float) { buttons.push_back(button); };
  form.KeyPress = [&](int& k) { key = k; };
  form.Show();
  form.UserMouseDown(vbRightButton, 0, 10, 10);
  form.UserKeyPress(27);
  EXPECT_EQ(buttons, (std::vector<int>{vbRightButton}));
  EXPECT_EQ(key, 27);
}

TEST_F(FormTest, WindowStateTakesTheThreeStates) {
  form.SetWindowState(1);
  EXPECT_EQ(form.WindowState(), 1);
  form.SetWindowState(3);
  EXPECT_EQ(form.WindowState(), 1);
  form.SetWindowState(0);
  EXPECT_EQ(form.WindowState(), 0);
}

}  // namespace
}  // namespace vb
