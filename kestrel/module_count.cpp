#include "kestrel/module_count.h"

#include <atomic>

namespace kestrel {

namespace {
std::atomic<long> objects{0};
std::atomic<long> locks{0};
}  // namespace

void ObjectCreated() {
  ++objects;
}
void ObjectDestroyed() {
  --objects;
}
void LockModule() {
  ++locks;
}
void UnlockModule() {
  --locks;
}
bool ModuleInUse() {
  return objects.load() != 0 || locks.load() != 0;
}

}  // namespace kestrel
