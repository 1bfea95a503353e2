// Files dragged from another program (a file manager) onto a form's window, on its own surface
// or on any of its controls: the form decides whether it takes them.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "platform/files/files.h"
#include "platform/qt/form_view.h"
#include "platform/qt/units.h"

namespace vb::qt {

namespace {

// The dragged entries of this computer as Windows paths; entries outside every drive, and
// addresses that name no local file, are left out.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const std::string winPath = win::ToWinPath(ToUtf8(url.toLocalFile()));
    if (!winPath.empty()) files.push_back(winPath);
  }
  return files;
}

}  // namespace

void FormView::SyncDrops() {
  setAcceptDrops(form_.OLEDropMode() == 1);
}

void FormView::WatchDrops(QWidget* widget) {
  widget->installEventFilter(this);
  for (QWidget* part : widget->findChildren<QWidget*>()) part->installEventFilter(this);
}

bool FormView::DragEvent(QEvent* event) {
  auto* drag = static_cast<QDropEvent*>(event);
  if (form_.OLEDropMode() != 1 || !drag->mimeData()->hasUrls()) return false;
  std::vector<std::string> files = DroppedFiles(drag->mimeData());
  // Over X's protocol the data is fetched from the dragging program anew at the drop, and that
  // fetch can come back empty; the entries it offered while the drag moved are the ones dropped.
  const bool drop = event->type() == QEvent::Drop;
  if (drop && files.empty()) files = dragged_;
  dragged_ = drop ? std::vector<std::string>() : files;
  const bool takes = Alive() && (drop ? form_.UserDragDrop(files) : form_.UserDragOver(files));
  if (takes) {
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
  } else {
    drag->ignore();
  }
  return true;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      // A file dropped on a text box opens as on the window; dragged text still goes into it.
      if (DragEvent(event)) return true;
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FormView::dragEnterEvent(QDragEnterEvent* event) {
  if (!DragEvent(event)) event->ignore();
}

void FormView::dragMoveEvent(QDragMoveEvent* event) {
  if (!DragEvent(event)) event->ignore();
}

void FormView::dropEvent(QDropEvent* event) {
  if (!DragEvent(event)) event->ignore();
}

}  // namespace vb::qt
