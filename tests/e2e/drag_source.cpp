// drag_source PATH: a small window titled "Corvane Drag Source" at the screen's top-left corner
// that, when pressed, drags PATH as a file manager drags an entry (its file address, over the X
// drag-and-drop protocol), then prints "dropped" or "refused" and ends a few seconds later.
#include <cstdio>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

class Source : public QWidget {
 public:
  explicit Source(QString path) : path_(std::move(path)) {
    setWindowTitle(QStringLiteral("Corvane Drag Source"));
    setGeometry(0, 0, 200, 200);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path_)});
    QDrag drag(this);
    drag.setMimeData(data);
    const Qt::DropAction done = drag.exec(Qt::CopyAction | Qt::LinkAction);
    std::printf("%s\n", done == Qt::IgnoreAction ? "refused" : "dropped");
    std::fflush(stdout);
    // The window that took the drop may still fetch the data from here; stay a moment.
    QTimer::singleShot(3000, qApp, &QApplication::quit);
  }

 private:
  QString path_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  Source source(QString::fromLocal8Bit(argv[1]));
  source.show();
  return app.exec();
}
