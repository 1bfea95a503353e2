#include "platform/qt/units.h"

#include <QKeyEvent>
#include <QTextDocument>

#include "qt_test_app.h"

namespace vb::qt {
namespace {

using UnitsTest = QtViewTest;

TEST_F(UnitsTest, ColoursAreBlueGreenRedOrSystemColours) {
  const QPalette p;
  struct Case {
    uint32_t color;
    QColor expected;
  } cases[] = {
      {0xFF0000, QColor(0, 0, 255)},
      {255, QColor(255, 0, 0)},
      {49152, QColor(0, 192, 0)},
      {0x00FFFFFF, QColor(255, 255, 255)},
      {0x8000000F, p.color(QPalette::Button)},
      {0x80000005, p.color(QPalette::Base)},
      {0x80000012, p.color(QPalette::ButtonText)},
      {0x8000000D, p.color(QPalette::Highlight)},
      {0x80000008, p.color(QPalette::Text)},
  };
  for (const Case& c : cases) EXPECT_EQ(ToQColor(c.color, p), c.expected) << std::hex << c.color;
}

TEST_F(UnitsTest, TwipsPerPixelAreTheInchOverTheDots) {
  struct Case {
    double dpi;
    int twips;
  } cases[] = {{96, 15}, {120, 12}, {144, 10}, {192, 8}, {72, 20}, {0, 15}, {-1, 15}};
  for (const Case& c : cases) EXPECT_EQ(TwipsPerPixelForDpi(c.dpi), c.twips) << c.dpi;
}

TEST_F(UnitsTest, TwipsBecomeWholePixels) {
  if (TwipsPerPixelX() != 15) GTEST_SKIP() << "the test screen is not at 96 dpi";
  EXPECT_EQ(ToPixelsX(11685), 779);
  EXPECT_EQ(ToPixelsX(9885), 659);
  EXPECT_EQ(ToPixelsY(135), 9);
  EXPECT_EQ(ToPixelsX(7), 0);
  EXPECT_EQ(ToPixelsX(8), 1);
}

TEST_F(UnitsTest, ToolTipsNeverTurnIntoRichText) {
  EXPECT_EQ(PlainToolTip("Rename files"), QStringLiteral("Rename files"));
  const QString tip = PlainToolTip("<b>bold</b>");
  QTextDocument shown;
  shown.setHtml(tip);
  EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>bold</b>"));
}

TEST_F(UnitsTest, KeysGiveTheirClassicCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int ascii;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", 'a'},
      {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
      {Qt::Key_Left, Qt::NoModifier, "", 0},
      {Qt::Key_Tab, Qt::NoModifier, "\t", 0},
      {Qt::Key_A, Qt::ControlModifier, "\x01", 1},
      {Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 0xE9},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(KeyAscii(event), c.ascii) << c.key;
  }
}

}  // namespace
}  // namespace vb::qt
