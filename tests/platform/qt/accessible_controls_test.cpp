// What Qt's accessibility reads of the widgets we draw ourselves: role, caption as name, state,
// and the action a click takes. The real program is read from outside through AT-SPI by
// tests/e2e/accessibility.sh.
#include "platform/qt/accessible_controls.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

#include <string>

#include "platform/controls/controls.h"
#include "qt_test_app.h"

namespace vb::qt {
namespace {

struct ReadForm : Form {
  ReadForm() : Form("frmRead") {
    Move(0, 0, 6000, 3000);
    SetCaption("Corvane Settings");
    chkMP3IDV1Tag.Move(150, 150, 5000, 450);
    chkMP3IDV1Tag.SetCaption("Read Song Data, if available" + std::string(31, ' ') +
                             "(The ID3V1 info will be used)");
    Frame1.Move(150, 750, 3000, 900);
    Frame1.SetCaption("General Settings");
    cmdRev.Move(150, 1800, 810, 570);
    cmdRev.SetToolTipText("Previous picture");
    cmdRev.Click = [this] { ++clicks; };
    Picture1.Move(1200, 1800, 480, 480);
    Picture1.SetAccessibleName("Checking for update");
  }
  CheckBox chkMP3IDV1Tag{*this, "chkMP3IDV1Tag"};
  Frame Frame1{*this, "Frame1"};
  Image cmdRev{*this, "cmdRev"};
  Image Picture1{*this, "Picture1"};
  int clicks = 0;
};

class AccessibleControlsTest : public QtViewTest {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    InstallAccessibleControls();
    view = &ShowAndExpose(form);
  }
  void TearDown() override {
    form.Unload();
    QtViewTest::TearDown();
  }
  QAccessibleInterface* Read(const Control& control) {
    return QAccessible::queryAccessibleInterface(view->WidgetOf(control));
  }

  ReadForm form;
  FormView* view = nullptr;
};

TEST_F(AccessibleControlsTest, EachDrawnControlReadsWithItsRoleAndCaption) {
  struct Case {
    const Control* control;
    QAccessible::Role role;
    QString name;
  };
  const Case cases[] = {
      {&form.chkMP3IDV1Tag, QAccessible::CheckBox,
       "Read Song Data, if available (The ID3V1 info will be used)"},
      {&form.Frame1, QAccessible::Grouping, "General Settings"},
      {&form.cmdRev, QAccessible::PushButton, "Previous picture"},
      {&form.Picture1, QAccessible::Graphic, "Checking for update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->Name());
    QAccessibleInterface* read = Read(*c.control);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), c.role);
    EXPECT_EQ(read->text(QAccessible::Name), c.name);
  }
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Corvane Settings");
}

TEST_F(AccessibleControlsTest, ACheckBoxReadsItsStateAndTogglesThroughItsAction) {
  QAccessibleInterface* box = Read(form.chkMP3IDV1Tag);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->state().checkable);
  EXPECT_FALSE(box->state().checked);
  form.chkMP3IDV1Tag.SetValue(1);
  EXPECT_TRUE(box->state().checked);

  QAccessibleActionInterface* action = box->actionInterface();
  ASSERT_NE(action, nullptr);
  action->doAction(QAccessibleActionInterface::toggleAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(form.chkMP3IDV1Tag.Value(), 0);
  EXPECT_FALSE(box->state().checked);

  // A disabled box reads so and takes no action.
  form.chkMP3IDV1Tag.SetEnabled(false);
  EXPECT_TRUE(box->state().disabled);
  action->doAction(QAccessibleActionInterface::toggleAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(form.chkMP3IDV1Tag.Value(), 0);
}

TEST_F(AccessibleControlsTest, AnImageButtonIsPressedThroughItsAction) {
  QAccessibleInterface* button = Read(form.cmdRev);
  ASSERT_NE(button, nullptr);
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(form.clicks, 1);
  EXPECT_TRUE(Read(form.Picture1)->actionInterface() == nullptr ||
              Read(form.Picture1)->actionInterface()->actionNames().isEmpty());
}

}  // namespace
}  // namespace vb::qt
