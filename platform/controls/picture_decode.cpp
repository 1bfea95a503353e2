#include "platform/controls/picture_decode.h"

#include <condition_variable>
#include <memory>

#include <QFile>
#include <QImageReader>
#include <QThreadPool>

#include "platform/files/files.h"

namespace vb {

namespace {

bool Turned(const Picture::Data& data) {
  return (data.transformation & QImageIOHandler::TransformationRotate90) != 0;
}

QImage DecodeFile(const std::string& host, QSize size, bool turned, QSize stored) {
  QImageReader reader(QFile::decodeName(QByteArray::fromStdString(host)));
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  const QSize storedSize = turned ? size.transposed() : size;
  if (storedSize != stored) reader.setScaledSize(storedSize);
  return reader.read();
}

// A decode that a worker runs; the user-interface thread waits for it only when it needs it.
struct PrefetchJob {
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  QImage image;

  QImage Wait() {
    std::unique_lock guard(lock);
    finished.wait(guard, [this] { return done; });
    return image;
  }
};

struct PrefetchSlot {
  std::string host;
  FileIdentity identity;
  QSize size;
  std::shared_ptr<PrefetchJob> job;
};

// One slot: the viewer asks ahead for one picture only, and a newer request replaces it.
std::mutex& SlotLock() {
  static std::mutex lock;
  return lock;
}

PrefetchSlot& Slot() {
  static PrefetchSlot slot;
  return slot;
}

}  // namespace

QSize DecodeSize(const Picture::Data& data, QSize shown) {
  if (shown.isEmpty()) return data.natural;
  if (shown.width() >= data.natural.width() && shown.height() >= data.natural.height())
    return data.natural;
  return shown;
}

QImage DecodeShown(const Picture::Data& data, QSize shown) {
  if (data.host.empty()) return data.image;
  return DecodeFile(data.host, DecodeSize(data, shown), Turned(data), data.stored);
}

QImage TakePrefetched(const Picture::Data& data, QSize size) {
  std::shared_ptr<PrefetchJob> job;
  {
    std::lock_guard guard(SlotLock());
    PrefetchSlot& slot = Slot();
    if (!slot.job || slot.host != data.host || slot.identity != data.identity || slot.size != size)
      return QImage();
    job = std::move(slot.job);
    slot = PrefetchSlot();
  }
  return job->Wait();
}

void PrefetchPicture(const std::string& winPath, int widthPixels, int heightPixels) {
  bool ok = false;
  const Picture picture = LoadPicture(winPath, &ok);
  if (!ok || picture.Empty() || picture.Get()->host.empty()) return;
  const Picture::Data& data = *picture.Get();
  const QSize size = DecodeSize(data, QSize(widthPixels, heightPixels));
  auto job = std::make_shared<PrefetchJob>();
  {
    std::lock_guard guard(SlotLock());
    PrefetchSlot& slot = Slot();
    if (slot.job && slot.host == data.host && slot.identity == data.identity && slot.size == size)
      return;
    slot = {data.host, data.identity, size, job};
  }
  QThreadPool::globalInstance()->start(
      [job, host = data.host, size, turned = Turned(data), stored = data.stored] {
        QImage image = DecodeFile(host, size, turned, stored);
        std::lock_guard guard(job->lock);
        job->image = std::move(image);
        job->done = true;
        job->finished.notify_all();
      });
}

void FinishPrefetch() {
  std::shared_ptr<PrefetchJob> job;
  {
    std::lock_guard guard(SlotLock());
    job = std::move(Slot().job);
    Slot() = PrefetchSlot();
  }
  if (job) job->Wait();
}

QImage PictureForSize(const Picture& picture, QSize shown) {
  const auto& data = picture.Get();
  if (!data) return QImage();
  if (data->host.empty()) return data->image;
  const QSize size = DecodeSize(*data, shown);
  std::lock_guard guard(data->lock);
  if (!data->decoded.isNull() && data->decoded.size() == size) return data->decoded;
  QImage image = TakePrefetched(*data, size);
  if (image.isNull()) image = DecodeShown(*data, size);
  data->decoded = image;
  return image;
}

}  // namespace vb
