// The full-screen viewer, headless: the fits of the thumbnail and the viewer, the steps through
// the list, the slideshow on the manual clock, the way back to the main window, and the panel
// kept on top with or without the control library.
#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/frm_pic_control.h"
#include "app/frm_show_pic.h"
#include "app/picture_fit.h"
#include "platform/com/class_table.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/inproc_server.h"
#include "platform/controls/form_dispatch.h"
#include "platform/windows/window_functions.h"
#include "tests/app/main_window_fixture.h"

namespace app_test {
namespace {

void SavePicture(const std::filesystem::path& file, int width, int height, QColor color = Qt::red) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  const char* format = file.extension() == ".bmp" ? "BMP" : "JPEG";
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format)) << file;
}

TEST(PictureFitTest, TheThumbnailTakesTheLongerSide) {
  struct Case {
    float width, height, fitWidth, fitHeight;
  };
  const Case cases[] = {{1600, 1200, 59, 44.25f}, {1200, 1600, 34.5f, 46}, {100, 100, 46, 46}};
  for (const Case& c : cases) {
    const app::FitBox box = app::ThumbnailFit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.width, c.fitWidth) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(box.height, c.fitHeight) << c.width << "x" << c.height;
  }
}

TEST(PictureFitTest, TheViewerScalesDownAndCentresOnTheScreen) {
  struct Case {
    float width, height, left, top, fitWidth, fitHeight;
  };
  const Case cases[] = {{3000, 1000, 0, 213.3333f, 1024, 341.3333f},
                        {1000, 3000, 384, 0, 256, 768},
                        {800, 600, 112, 84, 800, 600},
                        {1024, 768, 0, 0, 1024, 768}};
  for (const Case& c : cases) {
    const app::FitBox box = app::ScreenFit(c.width, c.height, 1024, 768);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(box.width, c.fitWidth, 0.01);
    EXPECT_NEAR(box.height, c.fitHeight, 0.01);
    EXPECT_NEAR(box.left, c.left, 0.01);
    EXPECT_NEAR(box.top, c.top, 0.01);
  }
}

// A stand-in for the control library's class: it records each TopMost call and makes the
// window call that TopMost makes.
struct TopMostCall {
  win::DISPID id;
  std::intptr_t hwnd;
  bool topTF;
};
std::vector<TopMostCall> topMostCalls;

class FakeKestrel : public win::DispatchObject {
 public:
  FakeKestrel() {
    members_.push_back(
        {"TopMost",
         app::kTopMostDispId,
         2,
         [](win::DispatchCall& call) {
           win::VARIANT hwnd, flag;
           win::IDispatch* frm = call.args[0]->pdispVal;
           if (win::FAILED(win::DispatchGet(frm, vb::DISPID_FORM_HWND, &hwnd))) return win::E_FAIL;
           win::VariantChangeType(&flag, call.args[1], 0, win::VT_BOOL);
           topMostCalls.push_back({app::kTopMostDispId, hwnd.lVal, flag.boolVal != 0});
           win::SetWindowPos(hwnd.lVal, win::HWND_TOPMOST, 0, 0, 0, 0,
                             win::SWP_NOMOVE | win::SWP_NOSIZE);
           return win::S_OK;
         },
         {},
         {}});
  }
  static win::HRESULT Create(win::REFIID riid, void** object) {
    auto* control = new FakeKestrel();
    const win::HRESULT hr = control->QueryInterface(riid, object);
    control->Release();
    return hr;
  }
};

// Seven entries with pictures at positions 2 and 5, as the list sorts them.
class ViewerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    sandbox.ui.screenWidthPixels = 1024;
    sandbox.ui.screenHeightPixels = 768;
    sandbox.MakeFolder("c:\\pics");
    for (const char* name : {"a0.txt", "a1.txt", "a3.txt", "a4.txt", "a6.txt"})
      sandbox.MakeFile(std::string("c:\\pics\\") + name);
    SavePicture(sandbox.Host("c:\\pics\\a2.jpg"), 800, 600);
    SavePicture(sandbox.Host("c:\\pics\\a5.bmp"), 3000, 1000, Qt::blue);
    Load();
    main->txtPath.SetText("c:\\pics");
    ASSERT_EQ(main->lstCurFileNames.ListCount(), 7);
    ASSERT_EQ(main->lstCurFileNames.List(5), "a5.bmp");
  }
  void TearDown() override { win::UnregisterBuiltInClass(app::kKestrelProgId); }

 public:
  // The user picks an entry and clicks the thumbnail.
  void Open(int index) {
    main->lstCurFileNames.UserSelect(index, 0);
    main->imgThumb.UserClick();
  }
  app::frmPicControl& Panel() { return main->Viewer().PicControl(); }
  app::frmShowPic& PictureWindow() { return main->Viewer().ShowPic(); }
  void Click(vb::Image& button) {
    button.UserMouseMove(0, 0, 1, 1);
    button.UserClick();
  }
};

TEST_F(ViewerTest, TheThumbnailOpensThePictureOverTheWholeScreen) {
  Open(5);
  EXPECT_EQ(main->WindowState(), 1);
  EXPECT_FALSE(main->Enabled());
  app::frmShowPic& window = PictureWindow();
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.BorderStyle(), 0);
  EXPECT_EQ(window.BackColor(), 0u);
  EXPECT_EQ(window.Width(), 1024 * 15);
  EXPECT_EQ(window.Height(), 768 * 15);
  // 3000 x 1000 on 1024 x 768: 1024 x 341.33, centred vertically; the label keeps the natural
  // size.
  EXPECT_EQ(window.imgShowPic.Width(), 1024 * 15);
  EXPECT_EQ(window.imgShowPic.Height(), 5120);
  EXPECT_EQ(window.imgShowPic.Left(), 0);
  EXPECT_EQ(window.imgShowPic.Top(), 3200);
  EXPECT_TRUE(window.imgShowPic.Stretch());
  EXPECT_EQ(Panel().lblPicName.Caption(), "Name: a5.bmp");
  EXPECT_EQ(Panel().lblPicSize.Caption(), "Size: 3000x1000");
  ASSERT_TRUE(Panel().Visible());
  // The panel: 3630 x 1440 twips, 3700 and 1520 twips from the screen's right and bottom (to the
  // pixel: keeping it on top places it in whole pixels).
  EXPECT_EQ(Panel().Left(), 15 * std::lround((1024 * 15 - 3700) / 15.0));
  EXPECT_EQ(Panel().Top(), 15 * std::lround((768 * 15 - 1520) / 15.0));
  EXPECT_EQ(Panel().Width(), 3630);
  EXPECT_EQ(Panel().Height(), 1440);
  EXPECT_EQ(Panel().tmrPicControl.Interval(), 4000);
}

TEST_F(ViewerTest, StepsSkipOtherEntriesAndWrapAtBothEnds) {
  Open(5);
  Click(Panel().cmdFwd);
  EXPECT_EQ(main->CurPicIndex(), 2);
  EXPECT_EQ(main->CurPicName(), "a2.jpg");
  EXPECT_EQ(Panel().lblPicName.Caption(), "Name: a2.jpg");
  EXPECT_EQ(Panel().lblPicSize.Caption(), "Size: 800x600");
  // Unscaled and centred: left 112, top 84.
  EXPECT_EQ(PictureWindow().imgShowPic.Left(), 112 * 15);
  EXPECT_EQ(PictureWindow().imgShowPic.Top(), 84 * 15);
  EXPECT_EQ(PictureWindow().imgShowPic.Width(), 800 * 15);
  Click(Panel().cmdRev);
  EXPECT_EQ(main->CurPicIndex(), 5);
  Click(Panel().cmdRev);
  EXPECT_EQ(main->CurPicIndex(), 2);
  Click(Panel().cmdFwd);
  EXPECT_EQ(main->CurPicIndex(), 5);
}

TEST_F(ViewerTest, ASinglePictureComesBackAtEveryStep) {
  std::filesystem::remove(sandbox.Host("c:\\pics\\a2.jpg"));
  main->txtPath.SetText("c:\\pics\\");
  main->txtPath.SetText("c:\\pics");
  ASSERT_EQ(main->lstCurFileNames.List(4), "a5.bmp");
  Open(4);
  for (vb::Image* button : {&Panel().cmdFwd, &Panel().cmdRev, &Panel().cmdFwd}) {
    Click(*button);
    EXPECT_EQ(main->CurPicIndex(), 4);
    EXPECT_EQ(main->CurPicName(), "a5.bmp");
  }
}

TEST_F(ViewerTest, ClosingPutsTheMainWindowAndTheThumbnailsPictureBack) {
  Open(2);
  Click(Panel().cmdFwd);
  Click(Panel().cmdFwd);
  Click(Panel().cmdFwd);
  EXPECT_EQ(main->CurPicIndex(), 5);
  Click(Panel().cmdCloseFrm);
  EXPECT_FALSE(PictureWindow().Loaded());
  EXPECT_FALSE(Panel().Loaded());
  EXPECT_TRUE(main->Enabled());
  EXPECT_EQ(main->WindowState(), 0);
  EXPECT_EQ(main->CurPicIndex(), 2);
  EXPECT_EQ(main->CurPicName(), "a2.jpg");
  // Opening and closing without a step changes nothing; the windows are fresh each time.
  Open(2);
  EXPECT_EQ(Panel().lblPicName.Caption(), "Name: a2.jpg");
  Click(Panel().cmdCloseFrm);
  EXPECT_EQ(main->CurPicIndex(), 2);
  EXPECT_EQ(main->CurPicName(), "a2.jpg");
}

TEST_F(ViewerTest, EveryWayOfClosingBringsTheMainWindowBack) {
  const std::function<void(ViewerTest&)> closes[] = {
      [](ViewerTest& t) { t.PictureWindow().UserKeyPress(27); },
      [](ViewerTest& t) { t.PictureWindow().UserClose(); },
      [](ViewerTest& t) { t.Panel().UserClose(); },
      [](ViewerTest& t) { t.Panel().UserKeyPress(27); },
  };
  for (const auto& close : closes) {
    Open(5);
    Click(Panel().cmdFwd);
    close(*this);
    EXPECT_FALSE(PictureWindow().Loaded());
    EXPECT_FALSE(Panel().Loaded());
    EXPECT_TRUE(main->Enabled());
    EXPECT_EQ(main->WindowState(), 0);
    EXPECT_EQ(main->CurPicIndex(), 5);
  }
}

TEST_F(ViewerTest, AClickWithoutACurrentPictureDoesNothing) {
  main->lstCurFileNames.UserSelect(5, 0);
  // A change of folder clears the current picture but leaves the thumbnail enabled.
  sandbox.MakeFolder("c:\\other");
  ASSERT_TRUE(main->dir1.SetPath("c:\\other"));
  ASSERT_TRUE(main->imgThumb.Enabled());
  ASSERT_EQ(main->CurPicName(), "");
  main->imgThumb.UserClick();
  EXPECT_EQ(main->WindowState(), 0);
  EXPECT_TRUE(main->Enabled());
  EXPECT_FALSE(main->Viewer().IsOpen());
}

TEST_F(ViewerTest, TheSlideshowStepsEveryFourSecondsAndSurvivesClosing) {
  Open(5);
  sandbox.ui.Advance(4000);
  EXPECT_EQ(main->CurPicIndex(), 5) << "no slideshow yet";
  Click(Panel().cmdSlideshow);
  sandbox.ui.Advance(4000);
  EXPECT_EQ(main->CurPicIndex(), 2);
  sandbox.ui.Advance(4000);
  EXPECT_EQ(main->CurPicIndex(), 5);
  Click(Panel().cmdCloseFrm);
  EXPECT_EQ(sandbox.ui.RunningTimers(), 1) << "only the main window's timer";
  Open(2);
  sandbox.ui.Advance(4000);
  EXPECT_EQ(main->CurPicIndex(), 5) << "the slideshow resumes on the first tick";
  Click(Panel().cmdFwd);
  EXPECT_EQ(main->CurPicIndex(), 2);
  sandbox.ui.Advance(8000);
  EXPECT_EQ(main->CurPicIndex(), 2) << "a step stops the slideshow";
}

TEST_F(ViewerTest, APictureThatCannotBeReadKeepsThePreviousOne) {
  std::ofstream(sandbox.Host("c:\\pics\\a3.gif")) << "not a picture";
  main->txtPath.SetText("c:\\pics\\");
  main->txtPath.SetText("c:\\pics");
  Open(2);
  Click(Panel().cmdFwd);
  EXPECT_EQ(main->CurPicName(), "a3.gif");
  EXPECT_EQ(Panel().lblPicName.Caption(), "Name: a3.gif");
  EXPECT_EQ(Panel().lblPicSize.Caption(), "Size: 800x600");
  EXPECT_EQ(PictureWindow().imgShowPic.GetPicture().Source(), "c:\\pics\\a2.jpg");
  EXPECT_EQ(sandbox.ui.messages.size(), 1u) << "only the exclusion hint";
}

TEST_F(ViewerTest, WithoutTheControlLibraryThePanelIsStillKeptOnTop) {
  testing::internal::CaptureStderr();
  Open(5);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Panel().Kestrel1);
  EXPECT_TRUE(win::GetWindowLongA(Panel().hWnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
  EXPECT_EQ(Panel().Left(), 15 * std::lround((1024 * 15 - 3700) / 15.0));
  EXPECT_EQ(Panel().Width(), 3630);
  EXPECT_NE(said.find("KestrelOCX.Kestrel is not registered"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(ViewerTest, ThePanelCallsTopMostOfItsControlByDispatchIdentifier) {
  win::RegisterBuiltInClass(app::kKestrelProgId, win::CLSID{0x12345678, 1, 2, {3}},
                            &FakeKestrel::Create);
  topMostCalls.clear();
  testing::internal::CaptureStderr();
  Open(5);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(Panel().Kestrel1);
  ASSERT_EQ(topMostCalls.size(), 1u);
  EXPECT_EQ(topMostCalls[0].hwnd, Panel().hWnd());
  EXPECT_TRUE(topMostCalls[0].topTF);
  EXPECT_TRUE(win::GetWindowLongA(Panel().hWnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
  Click(Panel().cmdCloseFrm);
  EXPECT_FALSE(Panel().Kestrel1) << "released with the panel";
}

// The real control library, registered in the sandbox's class registry as make run registers it.
TEST_F(ViewerTest, TheRegisteredControlLibraryKeepsThePanelOnTop) {
  ASSERT_EQ(win::CallRegistrationExport(KESTREL_LIBRARY, "DllRegisterServer"), win::S_OK);
  testing::internal::CaptureStderr();
  Open(5);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(Panel().Kestrel1);
  win::DISPID id = 0;
  ASSERT_EQ(win::DispatchGetIdOfName(Panel().Kestrel1.Get(), "TopMost", &id), win::S_OK);
  EXPECT_EQ(id, app::kTopMostDispId);
  EXPECT_TRUE(win::GetWindowLongA(Panel().hWnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
  EXPECT_EQ(Panel().Left(), 15 * std::lround((1024 * 15 - 3700) / 15.0));
  EXPECT_EQ(Panel().Width(), 3630);
  EXPECT_TRUE(Panel().Visible());
  Click(Panel().cmdCloseFrm);
  EXPECT_FALSE(Panel().Kestrel1);
  EXPECT_TRUE(main->Enabled());
}

}  // namespace
}  // namespace app_test
