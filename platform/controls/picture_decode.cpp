#include "platform/controls/picture_decode.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QFile>
#include <QImageReader>
#include <QThreadPool>

#include "platform/files/files.h"

namespace vb {

namespace {

bool Turned(const Picture::Data& data) {
  return (data.transformation & QImageIOHandler::TransformationRotate90) != 0;
}

// A decoded picture of many megapixels is freed at the next step; such blocks go straight back
// to the system instead of raising the allocator's threshold and staying in its heap, where each
// step of the viewer would leave the last one's pixels behind.
void ReturnLargeBlocksToTheSystem() {
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    return true;
  }();
  (void)once;
}

QImage DecodeFile(const std::string& host, QSize size, bool turned, QSize stored) {
  ReturnLargeBlocksToTheSystem();
  QFile file;
  if (!OpenHostFile(host, file)) return QImage();
  QImageReader reader(&file);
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

  bool Done() {
    std::lock_guard guard(lock);
    return done;
  }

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

// The viewer asks ahead for the picture after the one it is about to draw, and that one is often
// a decode asked for ahead itself and not drawn yet: two are kept, a third drops the oldest.
constexpr std::size_t kPrefetchesKept = 2;

struct PrefetchState {
  std::vector<PrefetchSlot> asked;  // oldest first
  // Dropped before they were taken but perhaps still running: awaited when the viewer closes.
  std::vector<std::shared_ptr<PrefetchJob>> dropped;
};

std::mutex& StateLock() {
  static std::mutex lock;
  return lock;
}

PrefetchState& Prefetches() {
  static PrefetchState state;
  return state;
}

// A box placed in twips may come out a pixel wider or narrower than the one asked for ahead; the
// decode made ahead still serves it.
bool Serves(QSize made, QSize wanted) {
  return std::abs(made.width() - wanted.width()) <= 1 &&
         std::abs(made.height() - wanted.height()) <= 1;
}

bool SameFile(const PrefetchSlot& slot, const Picture::Data& data) {
  return slot.host == data.host && slot.identity == data.identity;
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
    std::lock_guard guard(StateLock());
    std::vector<PrefetchSlot>& asked = Prefetches().asked;
    const auto slot = std::find_if(asked.begin(), asked.end(), [&](const PrefetchSlot& s) {
      return SameFile(s, data) && Serves(s.size, size);
    });
    if (slot == asked.end()) return QImage();
    job = std::move(slot->job);
    asked.erase(slot);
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
    std::lock_guard guard(StateLock());
    PrefetchState& state = Prefetches();
    for (const PrefetchSlot& slot : state.asked)
      if (SameFile(slot, data) && slot.size == size) return;
    std::erase_if(state.dropped, [](const auto& old) { return old->Done(); });
    if (state.asked.size() == kPrefetchesKept) {
      state.dropped.push_back(std::move(state.asked.front().job));
      state.asked.erase(state.asked.begin());
    }
    state.asked.push_back({data.host, data.identity, size, job});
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
  std::vector<std::shared_ptr<PrefetchJob>> jobs;
  {
    std::lock_guard guard(StateLock());
    PrefetchState& state = Prefetches();
    jobs = std::move(state.dropped);
    for (PrefetchSlot& slot : state.asked) jobs.push_back(std::move(slot.job));
    state = PrefetchState();
  }
  for (const auto& job : jobs) job->Wait();
}

QImage PictureForSize(const Picture& picture, QSize shown) {
  const auto& data = picture.Get();
  if (!data) return QImage();
  if (data->host.empty()) return data->image;
  const QSize size = DecodeSize(*data, shown);
  std::lock_guard guard(data->lock);
  if (!data->decoded.isNull() && data->decodedFor == size) return data->decoded;
  QImage image = TakePrefetched(*data, size);
  if (image.isNull()) image = DecodeShown(*data, size);
  data->decoded = image;
  data->decodedFor = size;
  return image;
}

}  // namespace vb
