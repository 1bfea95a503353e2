// Conversions between the toolkit's twips, colours, fonts and input codes and Qt's.
#pragma once

#include <cstdint>
#include <string>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace vb::qt {

// Twips per pixel of the screen (1440 / logical dots per inch: 15 at 96 dpi, 12 at 120 dpi).
// 1440 / dots per inch, rounded; 15 when the screen tells none.
int TwipsPerPixelForDpi(double dotsPerInch);
int TwipsPerPixelX();
int TwipsPerPixelY();
int ToPixelsX(int twips);
int ToPixelsY(int twips);

// 0x00BBGGRR, or a system colour 0x80000000 | index taken from `palette`.
QColor ToQColor(uint32_t color, const QPalette& palette);
QFont ToQFont(const std::string& name, float pointSize, bool bold);
QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);
// A tool tip that Qt shows as the literal text, never as rich text.
QString PlainToolTip(const std::string& utf8);

// The classic mouse arguments of an event: button (1 left, 2 right, 4 middle), shift state
// (1 shift, 2 ctrl, 4 alt) and the position in twips relative to `origin`.
struct MouseArgs {
  int button = 0;
  int shift = 0;
  float x = 0, y = 0;
};
MouseArgs ToMouseArgs(const QMouseEvent& event, const QWidget* receiver, const QWidget* origin,
                      bool held);
int ShiftState(Qt::KeyboardModifiers modifiers);
// The character code of a key for KeyPress (8 backspace, 13 enter, 27 escape, else the
// character's code point); 0 when the key types no character.
int KeyAscii(const QKeyEvent& event);

}  // namespace vb::qt
