#include "platform/qt/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include "platform/controls/control.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"

namespace vb {
namespace {

// The program's life: the Qt services are installed for the start and the loop, and the loop
// ends once the last form with a window is unloaded.
TEST(ApplicationTest, RunsUntilTheLastFormIsUnloaded) {
  win::SetDriveTable("c:=/tmp/corvane-qt-app;c:\\windows=/tmp/corvane-qt-app-win");
  char arg0[] = "corvane";
  char* argv[] = {arg0, nullptr};
  Form splash("frmSplash"), main("frmMain");
  splash.Move(0, 0, 1500, 1500);
  main.Move(0, 0, 3000, 3000);
  int ticks = 0;
  bool qtServices = false;
  const int code = RunApplication(1, argv, [&] {
    qtServices = dynamic_cast<RecordingUi*>(&Ui()) == nullptr;
    splash.Show();
    // After a few ticks the splash closes and the main window opens, in one handler; later the
    // main window closes too.
    Ui().StartTimer(5, [&] {
      if (ticks == 4) return;  // the loop is ending
      ++ticks;
      if (ticks == 2) {
        splash.Unload();
        main.Show();
      }
      if (ticks == 4) main.Unload();
    });
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(qtServices);
  EXPECT_EQ(ticks, 4) << "the loop ended with the last unload, not with the splash";
  EXPECT_FALSE(main.Loaded());
  EXPECT_NE(dynamic_cast<RecordingUi*>(&Ui()), nullptr) << "the services are uninstalled";
}

// A tooltip, as Qt shows it, is drawn in the font given, not in the desktop's default.
TEST(ApplicationTest, TooltipsTakeTheFontGiven) {
  char arg0[] = "corvane";
  char* argv[] = {arg0, nullptr};
  Form form("frmMain");
  form.Move(0, 0, 3000, 3000);
  QString family;
  qreal size = 0;
  RunApplication(1, argv, [&] {
    SetToolTipFont("Liberation Sans", 8.25f);
    form.Show();
    Ui().StartTimer(5, [&] {
      if (!form.Loaded()) return;
      QToolTip::showText(QPoint(20, 20), QStringLiteral("Keeps its name: excluded"));
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->inherits("QTipLabel")) continue;
        family = widget->font().family();
        size = widget->font().pointSizeF();
      }
      QToolTip::hideText();
      form.Unload();
    });
  });
  EXPECT_EQ(family.toStdString(), "Liberation Sans");
  EXPECT_DOUBLE_EQ(size, 8.25);
}

}  // namespace
}  // namespace vb
