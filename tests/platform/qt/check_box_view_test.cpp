#include <QFontMetrics>
#include <QTest>

#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "qt_test_app.h"

namespace vb::qt {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

const char* const kLongCaption =
    "Backup files (Slower renaming but safer. The original file names can be restored by "
    "clicking 'Undo'. Also all files are backed up in backup directory)";

// One check box, 200 pixels wide, black on white so that its text is easy to find.
struct CheckForm : Form {
  CheckForm() : Form("frmCheck") {
    Move(0, 0, 4500, 1500);
    chkDoBackup.Move(150, 150, 3000, 900);
    chkDoBackup.SetBackColor(kWhite);
    chkDoBackup.SetForeColor(kBlack);
  }
  CheckBox chkDoBackup{*this, "chkDoBackup"};
};

class CheckBoxViewTest : public QtViewTest {
 protected:
  void TearDown() override {
    form.Unload();
    QtViewTest::TearDown();
  }
  QWidget& Box() { return *ShowAndExpose(form).WidgetOf(form.chkDoBackup); }
  // The rows of the box right of its check mark that hold ink of the caption.
  static std::vector<int> InkRows(const QImage& shot) {
    std::vector<int> rows;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 24; x < shot.width(); ++x) {
        if (shot.pixelColor(x, y).lightness() < 128) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }
  static int LineSpacing(const QWidget& box) { return QFontMetrics(box.font()).lineSpacing(); }

  CheckForm form;
  std::vector<std::string> events;
};

TEST_F(CheckBoxViewTest, CaptionTooLongForOneLineWrapsOntoTheLinesThatFit) {
  struct Case {
    const char* caption;
    int heightTwips;
    bool severalLines;
  };
  const Case cases[] = {
      {kLongCaption, 900, true},     // four lines of room
      {kLongCaption, 255, false},    // room for one line: the first, not half of two
      {"Smart Casing", 900, false},  // fits one line; nothing to wrap
  };
  for (const Case& c : cases) {
    form.chkDoBackup.SetCaption(c.caption);
    form.chkDoBackup.Move(150, 150, 3000, c.heightTwips);
    QWidget& box = Box();
    const std::vector<int> ink = InkRows(Grab(box));
    ASSERT_FALSE(ink.empty()) << c.caption << " is drawn";
    const int span = ink.back() - ink.front() + 1;
    if (c.severalLines) {
      EXPECT_GT(span, LineSpacing(box)) << c.caption;
    } else {
      EXPECT_LE(span, LineSpacing(box)) << c.caption << " at " << c.heightTwips;
    }
  }
}

TEST_F(CheckBoxViewTest, StillClickOnTheWrappedLineTogglesTheBox) {
  form.chkDoBackup.SetCaption(kLongCaption);
  form.chkDoBackup.MouseDown = [&](int, int, float, float) { events.push_back("down"); };
  form.chkDoBackup.MouseUp = [&](int, int, float, float) { events.push_back("up"); };
  form.chkDoBackup.Click = [&] {
    events.push_back("click " + std::to_string(form.chkDoBackup.Value()));
  };
  QWidget& box = Box();
  const std::vector<int> ink = InkRows(Grab(box));
  ASSERT_FALSE(ink.empty());
  const QPoint lastLine(box.width() / 2, ink.back() - 2);
  QTest::mouseClick(&box, Qt::LeftButton, {}, lastLine);
  EXPECT_EQ(form.chkDoBackup.Value(), 1);
  QTest::mouseClick(&box, Qt::LeftButton, {}, lastLine);
  EXPECT_EQ(form.chkDoBackup.Value(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click 1", "up", "down", "click 0", "up"}));
}

}  // namespace
}  // namespace vb::qt
