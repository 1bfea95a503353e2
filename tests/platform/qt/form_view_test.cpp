#include "platform/qt/form_view.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "platform/controls/controls.h"
#include "qt_test_app.h"

namespace vb::qt {
namespace {

constexpr uint32_t kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x00C000;

// A small window with the main window's first controls at their own places (twips).
struct SmallForm : Form {
  SmallForm() : Form("frmSmall") {
    Move(0, 0, 4500, 3000);
    SetBackColor(kBlue);
    lblPath.Move(360, 840, 615, 255);
    lblPath.SetCaption("Path:");
    lblPath.SetBackColor(kRed);
    txtPath.Move(360, 1080, 3000, 285);
    chkOnly.Move(3840, 1800, 255, 255);
    lstNames.Move(360, 1500, 1500, 1200);
  }
  Label lblPath{*this, "lblPath"};
  TextBox txtPath{*this, "txtPath"};
  CheckBox chkOnly{*this, "chkOnly"};
  ListBox lstNames{*this, "lstNames"};
};

class FormViewTest : public QtViewTest {
 protected:
  void TearDown() override {
    form.Unload();
    QtViewTest::TearDown();
  }
  SmallForm form;
  std::vector<std::string> events;
};

TEST_F(FormViewTest, ControlsSitAtTwipsDividedByTwipsPerPixel) {
  FormView& view = ShowAndExpose(form);
  EXPECT_EQ(view.size(), QSize(300, 200));
  EXPECT_EQ(view.WidgetOf(form.lblPath)->geometry(), QRect(24, 56, 41, 17));
  EXPECT_EQ(view.WidgetOf(form.txtPath)->geometry(), QRect(24, 72, 200, 19));
  EXPECT_EQ(view.WidgetOf(form.chkOnly)->geometry(), QRect(256, 120, 17, 17));
  form.txtPath.Move(1500, 150, 750, 300);
  EXPECT_EQ(view.WidgetOf(form.txtPath)->geometry(), QRect(100, 10, 50, 20));
}

TEST_F(FormViewTest, BackColoursReachTheScreen) {
  FormView& view = ShowAndExpose(form);
  const QImage shot = Grab(view);
  EXPECT_EQ(PixelAt(shot, 290, 190), QColor(0, 0, 255)) << "the form's own blue";
  EXPECT_EQ(PixelAt(shot, 63, 70), QColor(255, 0, 0)) << "the label's red, away from its text";
  form.SetBackColor(kGreen);
  EXPECT_EQ(PixelAt(Grab(view), 290, 190), QColor(0, 192, 0));
}

TEST_F(FormViewTest, TextIsShownAsPlainText) {
  FormView& view = ShowAndExpose(form);
  form.lblPath.SetCaption("<b>c:\\photos</b> & more");
  auto* label = qobject_cast<QLabel*>(view.WidgetOf(form.lblPath));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), QStringLiteral("<b>c:\\photos</b> & more"));
  form.txtPath.SetText("c:\\trip");
  EXPECT_EQ(qobject_cast<QLineEdit*>(view.WidgetOf(form.txtPath))->text(),
            QStringLiteral("c:\\trip"));
}

TEST_F(FormViewTest, ClickOnALabelRunsMouseDownMouseUpClickWithTwips) {
  form.lblPath.MouseDown = [&](int b, int s, float x, float y) {
    events.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " +
                     std::to_string(int(x)) + "," + std::to_string(int(y)));
  };
  form.lblPath.MouseUp = [&](int b, int, float, float) {
    events.push_back("up " + std::to_string(b));
  };
  form.lblPath.Click = [&] { events.push_back("click"); };
  FormView& view = ShowAndExpose(form);
  QTest::mouseClick(view.WidgetOf(form.lblPath), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 3));
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 1 75,45", "up 1", "click"}));
}

TEST_F(FormViewTest, PointerMovesReachTheControlUnderThePointerAndTheForm) {
  std::string moved;
  form.lblPath.MouseMove = [&](int b, int, float x, float y) {
    moved =
        "label " + std::to_string(b) + " " + std::to_string(int(x)) + "," + std::to_string(int(y));
  };
  form.MouseMove = [&](int b, int, float x, float y) {
    moved =
        "form " + std::to_string(b) + " " + std::to_string(int(x)) + "," + std::to_string(int(y));
  };
  FormView& view = ShowAndExpose(form);
  QTest::mouseMove(view.WidgetOf(form.lblPath), QPoint(2, 4));
  EXPECT_EQ(moved, "label 0 30,60");
  QTest::mouseMove(&view, QPoint(290, 190));
  EXPECT_EQ(moved, "form 0 4350,2850");
}

TEST_F(FormViewTest, DoubleClickRunsTheClassicSequence) {
  form.lblPath.MouseDown = [&](int, int, float, float) { events.push_back("down"); };
  form.lblPath.MouseUp = [&](int, int, float, float) { events.push_back("up"); };
  form.lblPath.Click = [&] { events.push_back("click"); };
  form.lblPath.DblClick = [&] { events.push_back("dblclick"); };
  FormView& view = ShowAndExpose(form);
  // What the window system delivers for a double click: the second press comes as DblClick.
  QWidget* label = view.WidgetOf(form.lblPath);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent e(type, QPointF(5, 3), label->mapToGlobal(QPointF(5, 3)), Qt::LeftButton,
                  down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &e);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click", "dblclick", "up"}));
}

TEST_F(FormViewTest, MultiLineBoxKeepsCrLfLineEnds) {
  TextBox notes(form, "txtNotes");
  notes.SetMultiLine(true);
  notes.Move(150, 2250, 3000, 600);
  FormView& view = ShowAndExpose(form);
  QWidget* editor = view.WidgetOf(notes);
  editor->setFocus();
  QTest::keyClicks(editor, "a");
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, "b");
  EXPECT_EQ(notes.Text(), "a\r\nb");
  form.Unload();
}

TEST_F(FormViewTest, CheckBoxClickTogglesTheValueBeforeMouseUp) {
  form.chkOnly.MouseDown = [&](int, int, float, float) { events.push_back("down"); };
  form.chkOnly.MouseUp = [&](int, int, float, float) { events.push_back("up"); };
  form.chkOnly.Click = [&] { events.push_back("click " + std::to_string(form.chkOnly.Value())); };
  FormView& view = ShowAndExpose(form);
  QWidget* box = view.WidgetOf(form.chkOnly);
  const QImage unchecked = Grab(*box);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_EQ(form.chkOnly.Value(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click 1", "up"}));
  EXPECT_NE(Grab(*box), unchecked) << "the check mark is drawn";
}

TEST_F(FormViewTest, TypingRunsKeyPressAndChange) {
  int changes = 0;
  form.txtPath.Change = [&] { ++changes; };
  form.txtPath.KeyPress = [&](int& key) {
    if (key == 'x') key = 0;
    if (key == 'u') key = 'U';
  };
  FormView& view = ShowAndExpose(form);
  auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form.txtPath));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClicks(edit, "axbu");
  EXPECT_EQ(form.txtPath.Text(), "abU");
  EXPECT_EQ(changes, 3);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form.txtPath.Text(), "ab");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "z");
  EXPECT_EQ(form.txtPath.Text(), "zab") << "a key in the middle is typed where the caret is";
  EXPECT_EQ(edit->text(), QStringLiteral("zab"));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "q");
  EXPECT_EQ(form.txtPath.Text(), "q") << "Ctrl+A selects all; the key typed replaces it";
}

TEST_F(FormViewTest, ChangeThatRewritesTheTextIsShown) {
  // As the counter box does: a text that is not a plain number empties the box.
  form.txtPath.Change = [&] {
    if (form.txtPath.Text() == "01") form.txtPath.SetText("");
  };
  FormView& view = ShowAndExpose(form);
  auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form.txtPath));
  edit->setFocus();
  QTest::keyClicks(edit, "01");
  EXPECT_EQ(form.txtPath.Text(), "");
  EXPECT_EQ(edit->text(), QString());
}

TEST_F(FormViewTest, TabFollowsTabIndex) {
  form.txtPath.SetTabIndex(2);
  form.lstNames.SetTabIndex(0);
  form.chkOnly.SetTabIndex(1);
  FormView& view = ShowAndExpose(form);
  // The next control widget in the focus chain (a list's own parts lie between).
  const auto next = [&](QWidget* from) -> QWidget* {
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
      for (Control* c : form.Controls())
        if (view.WidgetOf(*c) == w) return w;
    }
    return nullptr;
  };
  EXPECT_EQ(next(view.WidgetOf(form.lstNames)), view.WidgetOf(form.chkOnly));
  EXPECT_EQ(next(view.WidgetOf(form.chkOnly)), view.WidgetOf(form.txtPath));
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

TEST_F(FormViewTest, RefreshInsideAHandlerPaintsWithoutTheEventLoop) {
  FormView& view = ShowAndExpose(form);
  PaintCounter counter;
  view.WidgetOf(form.lblPath)->installEventFilter(&counter);
  form.lblPath.SetCaption("Renaming...");
  EXPECT_EQ(counter.paints, 0) << "a caption alone waits for the event loop";
  form.lblPath.Refresh();
  EXPECT_GE(counter.paints, 1);
}

TEST_F(FormViewTest, VisibilityEnabledAndToolTipFollowTheControl) {
  FormView& view = ShowAndExpose(form);
  QWidget* label = view.WidgetOf(form.lblPath);
  form.lblPath.SetVisible(false);
  EXPECT_FALSE(label->isVisible());
  form.lblPath.SetVisible(true);
  EXPECT_TRUE(label->isVisible());
  form.txtPath.SetEnabled(false);
  EXPECT_FALSE(view.WidgetOf(form.txtPath)->isEnabled());
  form.lblPath.SetToolTipText("<i>not rich</i>");
  EXPECT_TRUE(label->toolTip().contains(QStringLiteral("&lt;i&gt;")));
}

TEST_F(FormViewTest, LaterControlLiesInFrontUntilRestacked) {
  Label front(form, "lblFront");
  front.Move(360, 840, 615, 255);
  front.SetBackColor(kGreen);
  FormView& view = ShowAndExpose(form);
  EXPECT_EQ(PixelAt(Grab(view), 63, 70), QColor(0, 192, 0));
  form.lblPath.ZOrder(0);
  EXPECT_EQ(PixelAt(Grab(view), 63, 70), QColor(255, 0, 0));
  form.Unload();
}

QByteArray RedSquarePng() {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST_F(FormViewTest, TransparentLabelDrawsOverAPicture) {
  Image img(form, "imgThumb");
  Label caption(form, "lblCaption");
  const QByteArray png = RedSquarePng();
  img.Move(3000, 1500, 600, 600);
  img.SetPicture(LoadPictureFromMemory(png.constData(), static_cast<std::size_t>(png.size())));
  caption.Move(3000, 1500, 600, 600);
  caption.SetBackColor(kGreen);
  caption.SetTransparent(true);
  FormView& view = ShowAndExpose(form);
  EXPECT_EQ(view.WidgetOf(img)->size(), QSize(20, 20)) << "natural size without Stretch";
  EXPECT_EQ(PixelAt(Grab(view), 218, 118), QColor(255, 0, 0));
  caption.SetTransparent(false);
  EXPECT_EQ(PixelAt(Grab(view), 218, 118), QColor(0, 192, 0));
  form.Unload();
}

TEST_F(FormViewTest, StretchedPictureFillsTheControl) {
  Image img(form, "imgBackground");
  const QByteArray png = RedSquarePng();
  img.SetStretch(true);
  img.Move(3000, 1500, 900, 900);
  img.SetPicture(LoadPictureFromMemory(png.constData(), static_cast<std::size_t>(png.size())));
  FormView& view = ShowAndExpose(form);
  EXPECT_EQ(view.WidgetOf(img)->geometry(), QRect(200, 100, 60, 60));
  const QImage shot = Grab(view);
  EXPECT_EQ(PixelAt(shot, 258, 158), QColor(255, 0, 0));
  EXPECT_EQ(PixelAt(shot, 261, 161), QColor(0, 0, 255));
  form.Unload();
}

TEST_F(FormViewTest, FrameHoldsItsChildrenRelativeToItself) {
  Frame frame(form, "frmConfirm");
  Label inside(form, "Label1", &frame);
  frame.Move(1500, 300, 1500, 900);
  inside.Move(150, 150, 600, 300);
  FormView& view = ShowAndExpose(form);
  QWidget* child = view.WidgetOf(inside);
  EXPECT_EQ(child->parentWidget(), view.WidgetOf(frame));
  EXPECT_EQ(child->geometry(), QRect(10, 10, 40, 20));
  frame.SetVisible(false);
  EXPECT_FALSE(child->isVisible());
  form.Unload();
}

TEST_F(FormViewTest, ControlDestroyedBeforeItsFormLeavesNothingBehind) {
  FormView& view = ShowAndExpose(form);
  QPointer<QWidget> widget;
  {
    CheckBox extra(form, "chkExtra");
    extra.Move(150, 150, 255, 255);
    widget = view.WidgetOf(extra);
    ASSERT_NE(widget, nullptr);
  }
  view.Flush(true);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

TEST_F(FormViewTest, KeysOnTheFormRunItsKeyPress) {
  Form splash("frmSplash");
  splash.Move(0, 0, 3000, 1500);
  int key = 0;
  splash.KeyPress = [&](int& k) { key = k; };
  FormView& view = ShowAndExpose(splash);
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(key, 27);
  QTest::keyClick(&view, Qt::Key_A);
  EXPECT_EQ(key, 'a');
  splash.Unload();
}

TEST_F(FormViewTest, CloseButtonAsksTheFormAndUnloadHidesTheWindow) {
  int cancel = 1, unloads = 0;
  form.QueryUnload = [&](int& c) { c = cancel; };
  form.Unload_ = [&] { ++unloads; };
  FormView& view = ShowAndExpose(form);
  view.close();
  EXPECT_TRUE(form.Loaded()) << "QueryUnload cancelled the close";
  EXPECT_TRUE(view.isVisible());
  cancel = 0;
  view.close();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(TestServices().ViewOf(form), nullptr);
}

// Escape clicks the form's cancel button, whichever control has the focus.
TEST_F(FormViewTest, EscapeClicksTheCancelButton) {
  CommandButton cmdOK{form, "cmdOK"};
  cmdOK.Move(3000, 2400, 1200, 375);
  cmdOK.SetCaption("OK");
  int clicks = 0;
  cmdOK.Click = [&] { ++clicks; };
  FormView& view = ShowAndExpose(form);
  auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form.txtPath));
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(clicks, 0) << "no cancel button yet";
  cmdOK.SetCancel(true);
  QTest::keyClick(edit, Qt::Key_Escape);
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(clicks, 2);
  cmdOK.SetEnabled(false);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(clicks, 2) << "a disabled button takes no key";
}

TEST_F(FormViewTest, AccessibleNamesReachTheWidgets) {
  form.txtPath.SetAccessibleName("Path");
  FormView& view = ShowAndExpose(form);
  EXPECT_EQ(view.WidgetOf(form.txtPath)->accessibleName(), "Path");
  form.chkOnly.SetAccessibleName("Rename Extension Only");
  EXPECT_EQ(view.WidgetOf(form.chkOnly)->accessibleName(), "Rename Extension Only");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view.WidgetOf(form.txtPath));
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->text(QAccessible::Name), "Path");
}

}  // namespace
}  // namespace vb::qt
