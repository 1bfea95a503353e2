#include <QPainter>
#include <QWidget>

#include "platform/controls/picture_data.h"
#include "platform/qt/accessible_controls.h"
#include "platform/qt/control_views.h"
#include "platform/qt/drawn_picture.h"

namespace vb::qt {
namespace {

// An image draws its picture stretched to the control or at its natural size; a picture box
// adds its background and a sunken border and holds child controls.
class PictureWidget : public QWidget, public ControlFace {
 public:
  PictureWidget(Image& image, QWidget* parent)
      : QWidget(parent), image_(image), box_(dynamic_cast<PictureBox*>(&image)) {
    setFocusPolicy(Qt::NoFocus);
  }
  Control& FaceOf() const override { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (box_) painter.fillRect(rect(), palette().color(QPalette::Window));
    const Picture& picture = image_.GetPicture();
    if (!picture.Empty()) {
      // Decoded for the device's pixels at the size drawn: stretched to the control, or natural.
      const qreal ratio = devicePixelRatioF();
      const QSize box = image_.Stretch()
                            ? size() * ratio
                            : QSize(picture.WidthPixels(), picture.HeightPixels()) * ratio;
      const QImage shown = DrawnPicture(picture, box);
      const QRect target =
          image_.Stretch() ? rect() : QRect(0, 0, picture.WidthPixels(), picture.HeightPixels());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      if (!shown.isNull()) painter.drawImage(target, shown);
    }
    if (box_) {
      painter.setPen(palette().color(QPalette::Dark));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

 private:
  Image& image_;
  PictureBox* box_;
};

class PictureView : public ControlView {
 public:
  PictureView(Image& image, QWidget* parent) : ControlView(image) {
    Adopt(new PictureWidget(image, parent));
    SyncAll();
  }

  void Sync(Aspect aspect) override {
    ControlView::Sync(aspect);
    if (aspect == Aspect::Picture && Widget()) Widget()->update();
  }
};

}  // namespace

std::unique_ptr<ControlView> MakeImageView(Image& image, QWidget* parent) {
  return std::make_unique<PictureView>(image, parent);
}

}  // namespace vb::qt
