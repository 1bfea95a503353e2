#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>

#include <filesystem>

#include "platform/controls/controls.h"
#include "platform/files/files.h"
#include "qt_test_app.h"

namespace vb::qt {
namespace {

namespace fs = std::filesystem;

struct FolderForm : Form {
  FolderForm() : Form("frmFolders") {
    Move(0, 0, 6000, 6000);
    drv1.Move(150, 150, 3375, 315);
    dir1.Move(150, 600, 3375, 3000);
    prgBar1.Move(150, 4000, 3000, 255);
  }
  DriveListBox drv1{*this, "drv1"};
  DirListBox dir1{*this, "dir1"};
  ProgressBar prgBar1{*this, "prgBar1"};
};

// Two drives in temporary folders: c: with the folders "Music" and "photos", d: empty.
class FolderListViewTest : public QtViewTest {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    char pattern[] = "/tmp/corvane-qt-folders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "c" / "photos");
    fs::create_directories(root_ / "c" / "Music");
    fs::create_directories(root_ / "d");
    fs::create_directories(root_ / "win");
    const std::string c = (root_ / "c").string(), d = (root_ / "d").string();
    win::SetDriveTable("c:=" + c + ";c:\\windows=" + (root_ / "win").string() + ";d:=" + d);
    form_ = std::make_unique<FolderForm>();
    ASSERT_TRUE(form_->dir1.SetPath("c:\\"));
    view_ = &ShowAndExpose(*form_);
  }
  void TearDown() override {
    form_->Unload();
    QtViewTest::TearDown();
    form_.reset();
    fs::remove_all(root_);
  }
  QListWidget* Dirs() const { return qobject_cast<QListWidget*>(view_->WidgetOf(form_->dir1)); }
  QPoint RowCentre(int row) const { return Dirs()->visualItemRect(Dirs()->item(row)).center(); }

  fs::path root_;
  std::unique_ptr<FolderForm> form_;
  FormView* view_ = nullptr;
};

TEST_F(FolderListViewTest, FolderListShowsTheTreeAndOpensOnDoubleClick) {
  QListWidget* list = Dirs();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text().trimmed(), QStringLiteral("Music"));
  EXPECT_EQ(list->item(2)->text().trimmed(), QStringLiteral("photos"));
  EXPECT_EQ(list->currentRow(), 0);
  int clicks = 0, changes = 0;
  form_->dir1.Click = [&] { ++clicks; };
  form_->dir1.Change = [&] { ++changes; };
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(2));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form_->dir1.ListIndex(), 2);
  EXPECT_EQ(changes, 0) << "a click only selects";
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(2));
  EXPECT_EQ(form_->dir1.Path(), "c:\\photos");
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(list->count(), 2) << "the root and the opened folder";
  EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(FolderListViewTest, PickingADriveSetsTheDriveList) {
  auto* combo = qobject_cast<QComboBox*>(view_->WidgetOf(form_->drv1));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), 0);
  std::string changedTo;
  form_->drv1.Change = [&] { changedTo = form_->drv1.Drive(); };
  combo->activated(1);
  EXPECT_EQ(changedTo.substr(0, 2), "d:");
  EXPECT_EQ(combo->currentIndex(), 1);
  form_->drv1.SetDrive("c:");
  EXPECT_EQ(combo->currentIndex(), 0) << "a drive set in code is shown";
}

TEST_F(FolderListViewTest, ProgressBarShowsTheValue) {
  auto* bar = qobject_cast<QProgressBar*>(view_->WidgetOf(form_->prgBar1));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(form_->prgBar1.SetValue(42.5f));
  EXPECT_EQ(bar->value(), 4250);
  EXPECT_EQ(bar->maximum(), 10000);
  EXPECT_FALSE(form_->prgBar1.SetValue(101.0f));
  EXPECT_EQ(bar->value(), 4250) << "a refused value leaves the bar as it was";
}

}  // namespace
}  // namespace vb::qt
