#include "kestrel/class_factory.h"

#include <atomic>

#include "kestrel/kestrel.h"
#include "kestrel/module_count.h"
#include "platform/com/live_objects.h"

namespace kestrel {

namespace {

class KestrelFactory final : public win::IClassFactory {
 public:
  win::HRESULT QueryInterface(win::REFIID riid, void** object) override {
    if (object == nullptr) return win::E_POINTER;
    *object = nullptr;
    if (!(riid == win::IID_IUnknown) && !(riid == win::IID_IClassFactory)) {
      return win::E_NOINTERFACE;
    }
    *object = static_cast<win::IClassFactory*>(this);
    AddRef();
    return win::S_OK;
  }
  win::ULONG AddRef() override { return ++references_; }
  win::ULONG Release() override {
    const win::ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  win::HRESULT CreateInstance(win::IUnknown* outer, win::REFIID riid, void** object) override {
    if (object == nullptr) return win::E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return win::CLASS_E_NOAGGREGATION;
    return CreateKestrel(riid, object);
  }
  win::HRESULT LockServer(bool lock) override {
    if (lock) {
      LockModule();
    } else {
      UnlockModule();
    }
    return win::S_OK;
  }

 private:
  ~KestrelFactory() = default;
  std::atomic<win::ULONG> references_{1};
  ModuleObject module_;
  win::LiveObject live_;
};

}  // namespace

win::IClassFactory* NewKestrelFactory() {
  return new KestrelFactory();
}

}  // namespace kestrel
