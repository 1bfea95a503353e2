#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/controls.h"
#include "qt_test_app.h"

namespace vb::qt {
namespace {

struct ListForm : Form {
  ListForm() : Form("frmList") {
    Move(0, 0, 4500, 4500);
    lstCurFileNames.Move(150, 150, 3000, 3000);
    lstCurFileNames.SetSorted(true);
    lstCurFileNames.SetMultiSelect(2);
  }
  ListBox lstCurFileNames{*this, "lstCurFileNames"};
};

class ListBoxViewTest : public QtViewTest {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    view_ = &ShowAndExpose(form);
    list_ = qobject_cast<QListView*>(view_->WidgetOf(form.lstCurFileNames));
    ASSERT_NE(list_, nullptr);
    tester_ = std::make_unique<QAbstractItemModelTester>(
        list_->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    tester_.reset();
    form.Unload();
    QtViewTest::TearDown();
  }
  void Fill(int n) {
    // Added in an order that is not the list's own, and in mixed case.
    for (int i = n - 1; i >= 0; --i) {
      char name[32];
      std::snprintf(name, sizeof name, i % 2 ? "IMG_%05d.JPG" : "img_%05d.jpg", i);
      form.lstCurFileNames.AddItem(name);
    }
  }
  QPoint RowCentre(int row) const {
    return list_->visualRect(list_->model()->index(row, 0)).center();
  }

  ListForm form;
  FormView* view_ = nullptr;
  QListView* list_ = nullptr;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(ListBoxViewTest, ABatchOfAdditionsResetsTheModelOnce) {
  QSignalSpy resets(list_->model(), &QAbstractItemModel::modelReset);
  Fill(1000);
  EXPECT_EQ(resets.count(), 0) << "nothing is read while the batch runs";
  QCoreApplication::processEvents();
  EXPECT_EQ(resets.count(), 1);
  ASSERT_EQ(list_->model()->rowCount(), 1000);
  EXPECT_EQ(list_->model()->index(0, 0).data().toString(), QStringLiteral("img_00000.jpg"));
  EXPECT_EQ(list_->model()->index(1, 0).data().toString(), QStringLiteral("IMG_00001.JPG"));
  EXPECT_EQ(list_->model()->index(999, 0).data().toString(), QStringLiteral("IMG_00999.JPG"));
  form.lstCurFileNames.Clear();
  QCoreApplication::processEvents();
  EXPECT_EQ(list_->model()->rowCount(), 0);
}

TEST_F(ListBoxViewTest, ClicksSelectAsTheExtendedListSays) {
  Fill(10);
  QCoreApplication::processEvents();
  int clicks = 0;
  form.lstCurFileNames.Click = [&] { ++clicks; };
  QWidget* port = list_->viewport();
  QTest::mouseClick(port, Qt::LeftButton, {}, RowCentre(2));
  QTest::mouseClick(port, Qt::LeftButton, Qt::ControlModifier, RowCentre(4));
  EXPECT_TRUE(form.lstCurFileNames.Selected(2));
  EXPECT_TRUE(form.lstCurFileNames.Selected(4));
  EXPECT_EQ(form.lstCurFileNames.SelCount(), 2);
  QTest::mouseClick(port, Qt::LeftButton, Qt::ControlModifier, RowCentre(2));
  EXPECT_FALSE(form.lstCurFileNames.Selected(2)) << "Ctrl+click toggles";
  QTest::mouseClick(port, Qt::LeftButton, {}, RowCentre(7));
  EXPECT_EQ(form.lstCurFileNames.SelCount(), 1);
  EXPECT_TRUE(form.lstCurFileNames.Selected(7));
  QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, RowCentre(9));
  EXPECT_EQ(form.lstCurFileNames.SelCount(), 3);
  EXPECT_EQ(clicks, 5) << "Click runs on every click";
  EXPECT_EQ(form.lstCurFileNames.ListIndex(), 9);
}

TEST_F(ListBoxViewTest, SelectionInTheListIsWhatTheViewDraws) {
  Fill(5);
  QCoreApplication::processEvents();
  form.lstCurFileNames.SetSelected(1, true);
  const QColor highlight = list_->palette().color(QPalette::Highlight);
  QImage shot = Grab(*list_->viewport());
  const QRect row1 = list_->visualRect(list_->model()->index(1, 0));
  const QRect row3 = list_->visualRect(list_->model()->index(3, 0));
  EXPECT_EQ(PixelAt(shot, row1.right() - 2, row1.center().y()), highlight);
  EXPECT_NE(PixelAt(shot, row3.right() - 2, row3.center().y()), highlight);
  form.lstCurFileNames.SetSelected(1, false);
  shot = Grab(*list_->viewport());
  EXPECT_NE(PixelAt(shot, row1.right() - 2, row1.center().y()), highlight);
}

TEST_F(ListBoxViewTest, ArrowKeysMoveTheSelection) {
  Fill(4);
  QCoreApplication::processEvents();
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RowCentre(0));
  QTest::keyClick(list_, Qt::Key_Down);
  EXPECT_EQ(form.lstCurFileNames.ListIndex(), 1);
  EXPECT_TRUE(form.lstCurFileNames.Selected(1));
  EXPECT_FALSE(form.lstCurFileNames.Selected(0));
  QTest::keyClick(list_, Qt::Key_End);
  EXPECT_EQ(form.lstCurFileNames.ListIndex(), 3);
}

TEST_F(ListBoxViewTest, EntryChosenInCodeIsScrolledIntoView) {
  Fill(500);
  QCoreApplication::processEvents();
  form.lstCurFileNames.SetListIndex(400);
  const QRect row = list_->visualRect(list_->model()->index(400, 0));
  EXPECT_TRUE(list_->viewport()->rect().contains(row.center()));
  EXPECT_GT(form.lstCurFileNames.TopIndex(), 0) << "the scroll reached the list";
}

TEST_F(ListBoxViewTest, FlushRepaintsBringsABatchToTheScreenWithoutTheEventLoop) {
  Fill(50);
  Ui().FlushRepaints();
  EXPECT_EQ(list_->model()->rowCount(), 50);
}

TEST_F(ListBoxViewTest, ExtendedSelectionKeysMoveTheFocusToggleAndExtend) {
  Fill(10);
  QCoreApplication::processEvents();
  ListBox& list = form.lstCurFileNames;
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RowCentre(2));
  QTest::keyClick(list_, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(list_, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(list.ListIndex(), 4) << "Ctrl+arrows move the focus";
  EXPECT_EQ(list.SelCount(), 1) << "and leave the selection as it was";
  EXPECT_TRUE(list.Selected(2));
  QTest::keyClick(list_, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_TRUE(list.Selected(2));
  EXPECT_TRUE(list.Selected(4)) << "Ctrl+Space toggles the focused entry";
  QTest::keyClick(list_, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_FALSE(list.Selected(4));
  QTest::keyClick(list_, Qt::Key_Space, Qt::ControlModifier);
  QTest::keyClick(list_, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(list_, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(list.SelCount(), 3) << "Shift+arrows extend from the anchor";
  for (int row : {4, 5, 6}) EXPECT_TRUE(list.Selected(row)) << row;
  QCoreApplication::processEvents();
  EXPECT_EQ(list_->currentIndex().row(), 6) << "the view shows the focus where the list has it";
}

// A screen reader hears each entry's selected state through the list's accessible cells.
TEST_F(ListBoxViewTest, SelectionReachesTheAccessibilityInterface) {
  Fill(6);
  QCoreApplication::processEvents();
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, RowCentre(1));
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(3));
  QCoreApplication::processEvents();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list_);
  ASSERT_NE(iface, nullptr);
  ASSERT_NE(iface->tableInterface(), nullptr);
  EXPECT_EQ(iface->tableInterface()->selectedCellCount(), 2);
  for (int row = 0; row < 6; ++row) {
    QAccessibleInterface* cell = iface->tableInterface()->cellAt(row, 0);
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), form.lstCurFileNames.List(row));
    EXPECT_EQ(cell->state().selected, row == 1 || row == 3) << row;
    EXPECT_TRUE(cell->state().selectable) << row;
  }
  form.lstCurFileNames.SetSelected(1, false);  // marks set in code reach it too
  QCoreApplication::processEvents();
  EXPECT_FALSE(iface->tableInterface()->cellAt(1, 0)->state().selected);
  EXPECT_EQ(iface->tableInterface()->selectedCellCount(), 1);
}

TEST_F(ListBoxViewTest, ScrollingTheViewRunsScroll) {
  Fill(200);
  QCoreApplication::processEvents();
  int scrolls = 0;
  form.lstCurFileNames.Scroll = [&] { ++scrolls; };
  list_->verticalScrollBar()->setValue(40);
  EXPECT_EQ(form.lstCurFileNames.TopIndex(), 40);
  EXPECT_EQ(scrolls, 1);
}

}  // namespace
}  // namespace vb::qt
