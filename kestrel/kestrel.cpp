#include "kestrel/kestrel.h"

#include <vector>

#include "kestrel/kestrel_identity.h"
#include "kestrel/kestrel_interface.h"
#include "kestrel/kestrel_type_library.h"
#include "kestrel/methods.h"
#include "kestrel/module_count.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/error_info.h"
#include "platform/scripting/file_system_object.h"

namespace kestrel {

namespace {

using win::BSTR;
using win::DISPID;
using win::HRESULT;
using win::VARIANT;

VARIANT RefText(BSTR* text) {
  VARIANT v;
  v.vt = win::VT_BSTR | win::VT_BYREF;
  v.pbstrVal = text;
  return v;
}

VARIANT RefObject(win::IDispatch** object) {
  VARIANT v;
  v.vt = win::VT_DISPATCH | win::VT_BYREF;
  v.ppdispVal = object;
  return v;
}

// The direct entries of the dual interface. Every entry makes the same call that Invoke makes,
// so both lead to one implementation; its IUnknown and IDispatch are the control's own.
class DualEntries final : public _Kestrel {
 public:
  explicit DualEntries(win::IDispatch& control) : control_(control) {}

  HRESULT QueryInterface(win::REFIID riid, void** object) override {
    return control_.QueryInterface(riid, object);
  }
  win::ULONG AddRef() override { return control_.AddRef(); }
  win::ULONG Release() override { return control_.Release(); }
  HRESULT GetTypeInfoCount(uint32_t* count) override { return control_.GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(uint32_t index, win::LCID locale, win::ITypeInfo** info) override {
    return control_.GetTypeInfo(index, locale, info);
  }
  HRESULT GetIDsOfNames(win::REFIID riid, const char** names, uint32_t count, win::LCID locale,
                        DISPID* ids) override {
    return control_.GetIDsOfNames(riid, names, count, locale, ids);
  }
  HRESULT Invoke(DISPID member, win::REFIID riid, win::LCID locale, win::WORD flags,
                 win::DISPPARAMS* params, VARIANT* result, win::EXCEPINFO* exception,
                 uint32_t* argError) override {
    return control_.Invoke(member, riid, locale, flags, params, result, exception, argError);
  }

  HRESULT FExists(BSTR* a, VARIANT* r) override { return Call(DISPID_FExists, {RefText(a)}, r); }
  HRESULT DExists(BSTR* a, VARIANT* r) override { return Call(DISPID_DExists, {RefText(a)}, r); }
  HRESULT DirExists(BSTR* a, VARIANT* r) override {
    return Call(DISPID_DirExists, {RefText(a)}, r);
  }
  HRESULT ColConv(BSTR* a, VARIANT* r) override { return Call(DISPID_ColConv, {RefText(a)}, r); }
  HRESULT ShortFileLocation(BSTR* a, VARIANT* r) override {
    return Call(DISPID_ShortFileLocation, {RefText(a)}, r);
  }
  HRESULT ShortFile(BSTR* a, VARIANT* r) override {
    return Call(DISPID_ShortFile, {RefText(a)}, r);
  }
  HRESULT ShortPath(BSTR* a, VARIANT* r) override {
    return Call(DISPID_ShortPath, {RefText(a)}, r);
  }
  HRESULT RemoveINIKey(BSTR* section, BSTR* key, BSTR* file, VARIANT* r) override {
    return Call(DISPID_RemoveINIKey, {RefText(section), RefText(key), RefText(file)}, r);
  }
  HRESULT FileCreated(BSTR* a, VARIANT* r) override {
    return Call(DISPID_FileCreated, {RefText(a)}, r);
  }
  HRESULT FileAccessed(BSTR* a, VARIANT* r) override {
    return Call(DISPID_FileAccessed, {RefText(a)}, r);
  }
  HRESULT FileModified(BSTR* a, VARIANT* r) override {
    return Call(DISPID_FileModified, {RefText(a)}, r);
  }
  HRESULT ShortFolder(BSTR* a, VARIANT* r) override {
    return Call(DISPID_ShortFolder, {RefText(a)}, r);
  }
  HRESULT FolderCreated(BSTR* a, VARIANT* r) override {
    return Call(DISPID_FolderCreated, {RefText(a)}, r);
  }
  HRESULT GetSmallIcon(BSTR* a, win::IDispatch** r) override {
    return CallForObject(DISPID_GetSmallIcon, a, r);
  }
  HRESULT GetBigIcon(BSTR* a, win::IDispatch** r) override {
    return CallForObject(DISPID_GetBigIcon, a, r);
  }
  HRESULT TopMost(win::IDispatch** frm, win::VARIANT_BOOL* onTop, VARIANT* r) override {
    VARIANT truth;
    truth.vt = win::VT_BOOL | win::VT_BYREF;
    truth.pboolVal = onTop;
    return Call(DISPID_TopMost, {RefObject(frm), truth}, r);
  }
  HRESULT ShellAndWait(win::IDispatch** frm, BSTR programName) override {
    VARIANT line;
    line.vt = win::VT_BSTR;
    line.bstrVal = programName;
    return Call(DISPID_ShellAndWait, {RefObject(frm), line}, nullptr);
  }

 private:
  HRESULT Call(DISPID id, const std::vector<VARIANT>& args, VARIANT* result) {
    win::EXCEPINFO exception;
    HRESULT hr = win::DispatchInvoke(&control_, id, win::DISPATCH_METHOD, args, result, &exception);
    if (hr == win::DISP_E_EXCEPTION) {
      win::SetErrorInfo(exception);
      hr = win::HresultOfErrorNumber(exception.wCode != 0 ? exception.wCode : exception.scode);
      win::ClearExcepInfo(&exception);
    }
    return hr;
  }

  HRESULT CallForObject(DISPID id, BSTR* fileName, win::IDispatch** picture) {
    if (picture == nullptr) return win::E_POINTER;
    *picture = nullptr;
    VARIANT result;
    const HRESULT hr = Call(id, {RefText(fileName)}, &result);
    if (result.vt == win::VT_DISPATCH) std::swap(*picture, result.pdispVal);
    win::VariantClear(&result);
    return hr;
  }

  win::IDispatch& control_;
};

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

  win::HRESULT QueryInterface(win::REFIID riid, void** object) override {
    if (object != nullptr && riid == IID__Kestrel) {
      *object = static_cast<_Kestrel*>(&dual_);
      AddRef();
      return win::S_OK;
    }
    return DispatchObject::QueryInterface(riid, object);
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
  DualEntries dual_{*this};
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
