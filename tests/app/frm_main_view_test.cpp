// The main window on the Qt view, offscreen: every control at its place, the window cut to its
// rounded outline, the pictures where the skin puts them, texts shown literally, and the hover
// look reached through real pointer events.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include "app/artwork.h"
#include "app/frm_main.h"
#include "engine/rename_command.h"
#include "platform/files/files.h"
#include "settings/app_settings.h"
#include "tests/platform/qt/qt_test_services.h"
#include "tests/test_data.h"

namespace {

namespace fs = std::filesystem;

// The committed pictures, to compare the window's built-in ones with.
fs::path ArtSource() {
  return corvane_test::DataFolder() / ".." / ".." / "app" / "art" / "png";
}

// The sandbox holds neither the build folder nor any picture: the window's look is built in.
class MainWindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("corvane-view-" + std::to_string(rd()));
    fs::create_directories(root_ / "c" / "corvane");
    fs::create_directories(root_ / "c" / "photos");
    fs::create_directories(root_ / "win");
    win::SetDriveTable("c:=" + (root_ / "c").string() + ";c:\\windows=" + (root_ / "win").string());
    vb::InstallUiServices(&vb::qt::TestServices());
    app::VersionTitle = "Corvane v5.5";
    main_ = std::make_unique<app::frmMain>(settings_, app::MainWindowLinks{},
                                           "c:\\corvane\\settings.ini");
    main_->Show();
    view_ = vb::qt::TestServices().ViewOf(*main_);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_));
    QCoreApplication::processEvents();
  }

  void TearDown() override {
    if (main_) main_->Unload();
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vb::InstallUiServices(nullptr);
    win::SetDriveTable("");
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  QWidget* WidgetOf(const vb::Control& c) { return view_->WidgetOf(c); }

  QImage Grab() { return view_->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

  static QImage Art(const std::string& name) {
    QImage image(QString::fromStdString((ArtSource() / (name + ".png")).string()));
    return image.convertToFormat(QImage::Format_ARGB32);
  }

  fs::path root_;
  AppSettings settings_;
  std::unique_ptr<app::frmMain> main_;
  vb::qt::FormView* view_ = nullptr;
};

TEST_F(MainWindowViewTest, EveryControlSitsAtItsDesignedPlace) {
  struct Place {
    const vb::Control& control;
    int left, top, width, height;  // twips, relative to the control's container
  };
  const app::frmMain& m = *main_;
  const Place places[] = {
      {m.lblPath, 360, 840, 615, 255},
      {m.txtPath, 360, 1080, 10095, 285},
      {m.lblNewMasterName, 360, 1440, 1695, 255},
      {m.txtMasterName, 360, 1680, 2895, 330},
      {m.lblExtensionOnly, 3840, 1560, 2175, 255},
      {m.chkExtensionOnly, 3840, 1800, 255, 255},
      {m.lblStartCounter, 6120, 1560, 1215, 255},
      {m.txtCounter, 6120, 1800, 645, 285},
      {m.lblExtensionChkBox, 3840, 2160, 1455, 255},
      {m.chkExtensionOriginal, 3840, 2400, 210, 255},
      {m.lblExtensionOriginal, 4080, 2430, 735, 255},
      {m.chkExtensionCustom, 4920, 2400, 210, 255},
      {m.lblExtensionCustom, 5160, 2430, 615, 255},
      {m.txtCustomExtension, 5760, 2400, 495, 255},
      {m.lblFilterChkBox, 3840, 2760, 3855, 255},
      {m.chkRunFiltering, 3840, 3000, 210, 255},
      {m.lblDevice, 360, 2160, 615, 255},
      {m.drv1, 360, 2400, 3375, 315},
      {m.dir1, 360, 2760, 3375, 6615},
      {m.lblTitleCurrentFileNames, 4680, 3240, 2055, 255},
      {m.lstCurFileNames, 3840, 3480, 3735, 5910},
      {m.lblTitleNewFileNames, 8760, 3240, 1695, 255},
      {m.lstNewFileNames, 7680, 3480, 3705, 5910},
      {m.lblStatus, 7800, 2760, 3615, 255},
      {m.prgBar1, 7800, 3000, 3585, 255},
      {m.lblCurSourceFolderName, 5760, 9450, 1695, 255},
      {m.lblNrOfFilesInSourceFolder, 5760, 9600, 1695, 195},
      {m.lblNewSourceFolderName, 9360, 9450, 1815, 195},
      {m.cmdSettingsButton, 1320, 240, 1125, 300},
      {m.cmdHelpButton, 2520, 240, 1125, 300},
      {m.cmdAboutButton, 3720, 240, 1125, 300},
      {m.cmdMinButton, 9720, 240, 300, 300},
      {m.cmdCloseButton, 10080, 240, 300, 300},
      {m.cmdRenameSourceFolderButton, 7800, 1440, 2700, 570},
      {m.cmdRenameFilesButton, 7800, 2040, 2700, 570},
      {m.cmdUndoButton3, 10680, 1560, 600, 1200},
      {m.imgThumb, 10605, 720, 885, 780},
      {m.frmConfirm, 7800, 2040, 2700, 690},
      {m.imgConfirm, 0, 0, 2700, 690},
      {m.cmdYesButton, 120, 310, 1125, 300},
      {m.cmdCancelButton, 1440, 310, 1125, 300},
  };
  EXPECT_EQ(view_->size(), QSize(780, 660));
  for (const Place& p : places) {
    SCOPED_TRACE(p.control.Name());
    QWidget* w = WidgetOf(p.control);
    ASSERT_NE(w, nullptr);
    auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    EXPECT_EQ(w->geometry(), QRect(px(p.left), px(p.top), px(p.width), px(p.height)));
  }
}

TEST_F(MainWindowViewTest, TheWindowIsCutToItsRoundedOutline) {
  EXPECT_TRUE(view_->windowFlags() & Qt::FramelessWindowHint);
  const QRegion mask = view_->mask();
  // The corner ellipse is 130 pixels across: its inner 38 pixels of each corner are cut away.
  for (QPoint outside : {QPoint(0, 0), QPoint(779, 0), QPoint(0, 659), QPoint(779, 659),
                         QPoint(15, 15), QPoint(764, 644), QPoint(5, 30)}) {
    EXPECT_FALSE(mask.contains(outside)) << outside.x() << "," << outside.y();
  }
  for (QPoint inside : {QPoint(390, 330), QPoint(65, 0), QPoint(0, 330), QPoint(779, 330),
                        QPoint(390, 659), QPoint(40, 40)}) {
    EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
  }
}

// The grab shows each picture where the skin puts it, over the background picture: every pixel
// is the picture's pixel laid over the background's by its opacity.
TEST_F(MainWindowViewTest, TheGrabShowsThePicturesInTheirPlaces) {
  struct Region {
    const char* picture;
    int x, y;
  };
  const Region regions[] = {
      {"cmdSettingsButton", 88, 16},      {"cmdHelpButton", 168, 16},
      {"cmdAboutButton", 248, 16},        {"cmdMinButton", 648, 16},
      {"cmdCloseButton", 672, 16},        {"cmdRenameSourceFolderButton", 520, 96},
      {"cmdRenameFilesButton", 520, 136}, {"cmdUndoButton3", 712, 104},
  };
  const QImage shot = Grab();
  const QImage background = Art("frmMain_background");
  ASSERT_EQ(background.size(), QSize(780, 660));
  auto blend = [](int fg, int bg, int alpha) { return (fg * alpha + bg * (255 - alpha)) / 255; };
  for (const Region& r : regions) {
    SCOPED_TRACE(r.picture);
    const QImage art = Art(r.picture);
    ASSERT_FALSE(art.isNull());
    int differing = 0, opaque = 0;
    for (int y = 0; y < art.height(); ++y) {
      for (int x = 0; x < art.width(); ++x) {
        const QColor fg = art.pixelColor(x, y);
        const QColor bg = background.pixelColor(r.x + x, r.y + y);
        const QColor got = shot.pixelColor(r.x + x, r.y + y);
        const int a = fg.alpha();
        if (a > 128) ++opaque;
        const int error = std::abs(got.red() - blend(fg.red(), bg.red(), a)) +
                          std::abs(got.green() - blend(fg.green(), bg.green(), a)) +
                          std::abs(got.blue() - blend(fg.blue(), bg.blue(), a));
        if (error > 9) ++differing;
      }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(differing, 0);
  }
  // Between the controls the background shows as it is.
  for (QPoint p : {QPoint(390, 8), QPoint(200, 652), QPoint(760, 400)}) {
    const QColor want = background.pixelColor(p);
    const QColor got = shot.pixelColor(p);
    EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                  std::abs(got.blue() - want.blue()),
              6)
        << p.x() << "," << p.y();
  }
}

TEST_F(MainWindowViewTest, FolderNamesShowLiterally) {
  fs::create_directories(root_ / "c" / "photos" / "<b>Tom & Jerry&lt;");
  main_->txtPath.SetText("c:\\photos\\<b>tom & jerry&lt;");
  QCoreApplication::processEvents();
  auto* label = qobject_cast<QLabel*>(WidgetOf(main_->lblCurSourceFolderName));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), QString("<b>tom & jerry&lt;"));
}

// While the confirmation is shown, a file that keeps its name stands in the list of new names
// under its own name, in the disabled text colour, and says why in its tooltip and to a screen
// reader; the count of the pass stands where the status line stood.
TEST_F(MainWindowViewTest, ThePreviewMarksTheFilesThatKeepTheirNames) {
  for (const char* name : {"a.jpg", "b.jpg"}) std::ofstream(root_ / "c" / "photos" / name) << name;
  fs::create_directories(root_ / "c" / "photos" / "x0.jpg");
  main_->txtPath.SetText("c:\\photos");
  main_->txtMasterName.SetText("x");
  engine::frmMain_cmdRenameFilesButton2_Click(main_->Engine());
  QCoreApplication::processEvents();
  auto* list = qobject_cast<QListView*>(WidgetOf(main_->lstNewFileNames));
  ASSERT_NE(list, nullptr);
  const QAbstractItemModel* model = list->model();
  ASSERT_EQ(model->rowCount(), 2);
  const QModelIndex kept = model->index(0, 0);
  EXPECT_EQ(model->data(kept, Qt::DisplayRole).toString(), "a.jpg");
  const QString why = "Keeps its name: name held by a file or folder outside the renaming";
  EXPECT_EQ(model->data(kept, Qt::ToolTipRole).toString(), why);
  EXPECT_EQ(model->data(kept, Qt::AccessibleDescriptionRole).toString(), why);
  EXPECT_EQ(model->data(kept, Qt::ForegroundRole).value<QBrush>().color(),
            QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  const QModelIndex renamed = model->index(1, 0);
  EXPECT_EQ(model->data(renamed, Qt::DisplayRole).toString(), "x1.jpg");
  EXPECT_FALSE(model->data(renamed, Qt::ToolTipRole).isValid());
  EXPECT_FALSE(model->data(renamed, Qt::ForegroundRole).isValid());

  auto* count = qobject_cast<QLabel*>(WidgetOf(main_->lblConfirmCount));
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(count->text(), "1 To Rename, 1 Kept");
  EXPECT_FALSE(WidgetOf(main_->lblStatus)->isVisible());
  EXPECT_EQ(count->geometry(), WidgetOf(main_->lblStatus)->geometry());
}

TEST_F(MainWindowViewTest, PointingAtAButtonShowsItsHoverPicture) {
  QWidget* settings = WidgetOf(main_->cmdSettingsButton);
  ASSERT_NE(settings, nullptr);
  QTest::mouseMove(settings, QPoint(20, 10));
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), settings->mapToGlobal(QPointF(20, 10)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(settings, &move);
  QCoreApplication::processEvents();
  EXPECT_TRUE(main_->cmdSettingsButton2.Visible());
  EXPECT_FALSE(main_->cmdSettingsButton.Visible());
  QWidget* hover = WidgetOf(main_->cmdSettingsButton2);
  ASSERT_NE(hover, nullptr);
  EXPECT_TRUE(hover->isVisible());
}

// Drags from a file manager: the entries as file addresses, the way a file manager offers them.
// Returns whether `target` accepted the drag on entering and, when it did and `drop` is set, on
// the drop.
bool DragOnto(QWidget* target, const std::vector<fs::path>& entries, bool drop = true) {
  QMimeData data;
  QList<QUrl> urls;
  for (const fs::path& entry : entries) urls << QUrl::fromLocalFile(QString::fromStdString(entry));
  data.setUrls(urls);
  data.setText(urls.front().toString());
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted() || !drop) return enter.isAccepted();
  QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                     Qt::NoModifier);
  QCoreApplication::sendEvent(target, &dropped);
  return dropped.isAccepted();
}

// A folder dropped on the window opens as the folder list opens it, a file means its folder, on
// the window's body as on a text box; what lies outside every drive, and a drop while the
// confirmation is shown, are refused and change nothing.
TEST_F(MainWindowViewTest, AFolderOrFileDroppedFromAFileManagerOpensItsFolder) {
  fs::create_directories(root_ / "c" / "photos" / "Trip");
  fs::create_directories(root_ / "c" / "music");
  std::ofstream(root_ / "c" / "photos" / "Trip" / "IMG_1.jpg") << "x";
  std::ofstream(root_ / "c" / "music" / "song.mp3") << "x";

  EXPECT_TRUE(DragOnto(view_, {root_ / "c" / "photos" / "Trip"}));
  EXPECT_EQ(main_->txtPath.Text(), "c:\\photos\\Trip");
  EXPECT_EQ(main_->dir1.Path(), "c:\\photos\\Trip");
  EXPECT_EQ(main_->lstCurFileNames.ListCount(), 1);

  EXPECT_TRUE(DragOnto(WidgetOf(main_->txtPath), {root_ / "c" / "music" / "song.mp3"}));
  EXPECT_EQ(main_->txtPath.Text(), "c:\\music");

  EXPECT_FALSE(DragOnto(view_, {"/nowhere-outside-the-drives"}));
  EXPECT_EQ(main_->txtPath.Text(), "c:\\music");

  main_->txtMasterName.SetText("Song");
  main_->cmdRenameFilesButton.UserMouseMove(0, 0, 1, 1);
  main_->cmdRenameFilesButton2.UserClick();
  ASSERT_NE(main_->State().ConfirmState, 0);
  EXPECT_FALSE(DragOnto(view_, {root_ / "c" / "photos" / "Trip"}, false));
  EXPECT_FALSE(DragOnto(view_, {root_ / "c" / "photos" / "Trip"}));
  EXPECT_EQ(main_->txtPath.Text(), "c:\\music");
}

}  // namespace
