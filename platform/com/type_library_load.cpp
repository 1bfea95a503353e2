#include <dlfcn.h>
#include <strings.h>

#include <atomic>

#include "platform/com/live_objects.h"
#include "platform/com/registry.h"
#include "platform/com/type_library.h"

namespace win {

HRESULT LoadTypeLibraryOf(const std::string& library, TypeLibrary& result) {
  result = TypeLibrary();
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return TYPE_E_CANTLOADLIBRARY;
  auto get = reinterpret_cast<DllGetTypeLibraryFunction>(dlsym(handle, kTypeLibraryExport));
  HRESULT hr = TYPE_E_CANTLOADLIBRARY;
  if (get != nullptr) {
    uint32_t size = 0;
    const char* bytes = get(&size);
    hr = bytes != nullptr ? DecodeTypeLibrary(std::string_view(bytes, size), result)
                          : TYPE_E_CANTLOADLIBRARY;
  }
  dlclose(handle);
  return hr;
}

HRESULT LoadRegTypeLib(const GUID& libid, uint16_t major, uint16_t, LCID, TypeLibrary& result) {
  result = TypeLibrary();
  Registry registry;
  const HRESULT read = ReadRegistry(registry);
  if (FAILED(read)) return read;
  const RegisteredTypeLib* entry = registry.FindTypeLib(libid);
  if (entry == nullptr || entry->major != major) return TYPE_E_LIBNOTREGISTERED;
  return LoadTypeLibraryOf(entry->library, result);
}

namespace {

const TypeFunction* FindFunction(const TypeDescription& type, const char* name) {
  if (name == nullptr) return nullptr;
  for (const TypeFunction& f : type.functions) {
    if (strcasecmp(f.name.c_str(), name) == 0) return &f;
  }
  return nullptr;
}

DISPID FindParam(const TypeFunction& function, const char* name) {
  if (name == nullptr) return DISPID_UNKNOWN;
  for (std::size_t i = 0; i < function.params.size(); ++i) {
    if (strcasecmp(function.params[i].name.c_str(), name) == 0) return static_cast<DISPID>(i);
  }
  return DISPID_UNKNOWN;
}

class TypeInfo final : public ITypeInfo {
 public:
  TypeInfo(std::shared_ptr<const TypeLibrary> library, const TypeDescription& type)
      : library_(std::move(library)), type_(type) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(riid == IID_IUnknown)) return E_NOINTERFACE;
    *object = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  const TypeDescription& Description() const override { return type_; }

  HRESULT GetIDsOfNames(const char** names, uint32_t count, DISPID* ids) override {
    return TypeIDsOfNames(type_, names, count, ids);
  }

 private:
  ~TypeInfo() = default;

  std::shared_ptr<const TypeLibrary> library_;
  const TypeDescription& type_;
  std::atomic<ULONG> references_{1};
  LiveObject live_;
};

}  // namespace

HRESULT TypeIDsOfNames(const TypeDescription& type, const char** names, uint32_t count,
                       DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_POINTER;
  for (uint32_t i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (count == 0) return S_OK;
  const TypeFunction* function = FindFunction(type, names[0]);
  if (function == nullptr) return DISP_E_UNKNOWNNAME;
  ids[0] = function->id;
  HRESULT hr = S_OK;
  for (uint32_t i = 1; i < count; ++i) {
    ids[i] = FindParam(*function, names[i]);
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT CreateTypeInfo(std::shared_ptr<const TypeLibrary> library, std::string_view typeName,
                       ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  if (library == nullptr) return E_INVALIDARG;
  const TypeDescription* type = library->FindType(typeName);
  if (type == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  *info = new TypeInfo(std::move(library), *type);
  return S_OK;
}

}  // namespace win
