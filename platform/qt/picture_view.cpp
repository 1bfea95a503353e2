#include <QPainter>
#include <QWidget>

#include "platform/qt/control_views.h"
#include "platform/qt/picture_image.h"

namespace vb::qt {
namespace {

// An image draws its picture stretched to the control or at its natural size; a picture box
// adds its background and a sunken border and holds child controls.
class PictureWidget : public QWidget {
 public:
  PictureWidget(Image& image, QWidget* parent)
      : QWidget(parent), image_(image), box_(dynamic_cast<PictureBox*>(&image)) {
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (box_) painter.fillRect(rect(), palette().color(QPalette::Window));
    if (const QImage* picture = PictureImage(image_.GetPicture())) {
      painter.drawImage(QPoint(0, 0), image_.Stretch() ? Scaled(*picture) : *picture);
    }
    if (box_) {
      painter.setPen(palette().color(QPalette::Dark));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

 private:
  // A photograph stretched to the screen is scaled once per picture and size, not per paint.
  const QImage& Scaled(const QImage& picture) {
    if (scaledFrom_ != picture.cacheKey() || scaled_.size() != size()) {
      scaled_ = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      scaledFrom_ = picture.cacheKey();
    }
    return scaled_;
  }

  Image& image_;
  PictureBox* box_;
  QImage scaled_;
  qint64 scaledFrom_ = 0;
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
