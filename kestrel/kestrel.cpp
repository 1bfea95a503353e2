#include "kestrel/kestrel.h"

#include "kestrel/kestrel_identity.h"
#include "kestrel/kestrel_type_library.h"
#include "kestrel/methods.h"
#include "kestrel/module_count.h"
#include "platform/scripting/file_system_object.h"

namespace kestrel {

namespace {

class Kestrel final : public win::DispatchObject {
 public:
  Kestrel() : DispatchObject(IID__Kestrel) {
    // The methods create the scripting file-system object by its programmatic identifier.
    win::RegisterFileSystemObject();
    std::shared_ptr<const win::TypeLibrary> library = KestrelTypeLibrary();
    SetTypeInfo(library, kInterfaceName);
    const win::TypeDescription* iface = library->FindType(kInterfaceName);
    if (iface == nullptr) return;
    for (const win::TypeFunction& f : iface->functions) {
      const Method method = MethodOf(f.id);
      if (method == nullptr) continue;
      members_.push_back({f.name, f.id, static_cast<uint32_t>(f.params.size()), method, {}, {}});
    }
  }

  win::HRESULT Invoke(win::DISPID member, win::REFIID riid, win::LCID locale, win::WORD flags,
                      win::DISPPARAMS* params, win::VARIANT* result, win::EXCEPINFO* exception,
                      uint32_t* argError) override {
    // The control cannot go while one of its methods runs, whatever the method's callees do
    // with the caller's references.
    AddRef();
    const win::HRESULT hr =
        DispatchObject::Invoke(member, riid, locale, flags, params, result, exception, argError);
    Release();
    return hr;
  }

 private:
  ModuleObject module_;
};

}  // namespace

win::HRESULT CreateKestrel(win::REFIID riid, void** object) {
  auto* control = new Kestrel();
  const win::HRESULT hr = control->QueryInterface(riid, object);
  control->Release();
  return hr;
}

}  // namespace kestrel
