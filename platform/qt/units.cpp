#include "platform/qt/units.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTextDocument>
#include <QWidget>

#include "platform/controls/control.h"
#include "platform/controls/ui_services.h"

namespace vb::qt {
namespace {

int Divide(int twips, int perPixel) {
  if (perPixel <= 0) return twips;
  return static_cast<int>(std::lround(static_cast<double>(twips) / perPixel));
}

int MouseButtonCode(Qt::MouseButtons buttons) {
  int code = 0;
  if (buttons & Qt::LeftButton) code |= vbLeftButton;
  if (buttons & Qt::RightButton) code |= vbRightButton;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

// The classic system colour indexes, as palette roles of the running style.
QColor SystemColor(uint32_t index, const QPalette& p) {
  switch (index) {
    case 1:
    case 12:
      return p.color(QPalette::Dark);  // desktop, workspace
    case 2:
    case 13:
      return p.color(QPalette::Highlight);  // caption, highlight
    case 3:
    case 10:
    case 11:
      return p.color(QPalette::Mid);  // inactive caption, borders
    case 5:
      return p.color(QPalette::Base);  // window
    case 6:
    case 21:
      return p.color(QPalette::Shadow);  // frame, dark shadow
    case 7:
    case 8:
      return p.color(QPalette::Text);  // menu and window text
    case 9:
    case 14:
      return p.color(QPalette::HighlightedText);
    case 16:
      return p.color(QPalette::Dark);  // button shadow
    case 17:
    case 19:
      return p.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return p.color(QPalette::ButtonText);
    case 20:
      return p.color(QPalette::Light);  // button highlight
    case 22:
      return p.color(QPalette::Midlight);
    case 23:
      return p.color(QPalette::ToolTipText);
    case 24:
      return p.color(QPalette::ToolTipBase);
    default:
      return p.color(QPalette::Button);  // 0, 4, 15: scroll bar, menu, face
  }
}

}  // namespace

int TwipsPerPixelForDpi(double dotsPerInch) {
  if (dotsPerInch <= 0) return 15;
  return std::max(1, static_cast<int>(std::lround(1440.0 / dotsPerInch)));
}

int TwipsPerPixelX() {
  return Ui().TwipsPerPixelX();
}
int TwipsPerPixelY() {
  return Ui().TwipsPerPixelY();
}
int ToPixelsX(int twips) {
  return Divide(twips, TwipsPerPixelX());
}
int ToPixelsY(int twips) {
  return Divide(twips, TwipsPerPixelY());
}

QColor ToQColor(uint32_t color, const QPalette& palette) {
  if (color & 0x80000000u) return SystemColor(color & 0xFFu, palette);
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ToQFont(const std::string& name, float pointSize, bool bold) {
  // The classic bitmap sans serif is not on a Linux desktop; the sans serif family stands in.
  QString family = ToQString(name);
  if (name == "MS Sans Serif" || name == "Microsoft Sans Serif")
    family = QStringLiteral("Sans Serif");
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  if (pointSize > 0) font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

QString PlainToolTip(const std::string& utf8) {
  const QString text = ToQString(utf8);
  if (text.isEmpty() || !Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= vbAltMask;
  return shift;
}

MouseArgs ToMouseArgs(const QMouseEvent& event, const QWidget* receiver, const QWidget* origin,
                      bool held) {
  QPoint pos = event.position().toPoint();
  if (receiver != origin && receiver && origin) pos = receiver->mapTo(origin, pos);
  MouseArgs args;
  args.button = MouseButtonCode(held ? event.buttons() : Qt::MouseButtons(event.button()));
  args.shift = ShiftState(event.modifiers());
  args.x = static_cast<float>(pos.x() * TwipsPerPixelX());
  args.y = static_cast<float>(pos.y() * TwipsPerPixelY());
  return args;
}

int KeyAscii(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
      return 0;
    default:
      break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  const char32_t code = text.toUcs4().value(0);
  if (code < 32 && !(event.modifiers() & Qt::ControlModifier)) return 0;
  return static_cast<int>(code);
}

}  // namespace vb::qt
