// The Qt view tests' fixture: the Qt services installed and the drive table sandboxed for each
// test.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "tests/platform/qt/qt_test_services.h"

namespace vb::qt {

class QtViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Shows the form and waits until its window can be drawn and receive input.
  FormView& ShowAndExpose(Form& form);
  static QImage Grab(QWidget& widget);
  static QColor PixelAt(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
};

}  // namespace vb::qt
