#include "platform/com/live_objects.h"

#include <atomic>

namespace win {

namespace {
std::atomic<int64_t> liveObjects{0};
}  // namespace

int64_t LiveObjectCount() {
  return liveObjects.load();
}

LiveObject::LiveObject() {
  ++liveObjects;
}
LiveObject::LiveObject(const LiveObject&) {
  ++liveObjects;
}
LiveObject::~LiveObject() {
  --liveObjects;
}

}  // namespace win
