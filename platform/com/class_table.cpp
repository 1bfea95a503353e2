#include "platform/com/class_table.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/com/inproc_server.h"
#include "platform/com/registry.h"

namespace win {

namespace {

struct BuiltInClass {
  std::string progId;
  CLSID clsid;
  CreateInstanceFunction create;
};

struct ClassTable {
  std::mutex lock;
  std::vector<BuiltInClass> classes;
};

ClassTable& Table() {
  static ClassTable table;
  return table;
}

bool SameProgId(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

HRESULT CLSIDFromRegistry(const std::string& progId, CLSID* clsid) {
  Registry registry;
  const HRESULT read = ReadRegistry(registry);
  if (FAILED(read)) return read;
  const RegisteredProgId* entry = registry.FindProgId(progId);
  if (entry == nullptr) return CO_E_CLASSSTRING;
  *clsid = entry->clsid;
  return S_OK;
}

HRESULT CreateFromRegistry(REFCLSID clsid, REFIID riid, void** object) {
  IClassFactory* factory = nullptr;
  const HRESULT found = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                         reinterpret_cast<void**>(&factory));
  if (FAILED(found)) return found;
  const HRESULT created = factory->CreateInstance(nullptr, riid, object);
  factory->Release();
  return created;
}

}  // namespace

void RegisterBuiltInClass(const std::string& progId, const CLSID& clsid,
                          CreateInstanceFunction create) {
  ClassTable& table = Table();
  std::lock_guard guard(table.lock);
  for (BuiltInClass& c : table.classes) {
    if (!SameProgId(c.progId, progId)) continue;
    c = {progId, clsid, create};
    return;
  }
  table.classes.push_back({progId, clsid, create});
}

void UnregisterBuiltInClass(const std::string& progId) {
  ClassTable& table = Table();
  std::lock_guard guard(table.lock);
  std::erase_if(table.classes, [&](const BuiltInClass& c) { return SameProgId(c.progId, progId); });
}

HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  ClassTable& table = Table();
  std::lock_guard guard(table.lock);
  for (const BuiltInClass& c : table.classes) {
    if (!SameProgId(c.progId, progId)) continue;
    *clsid = c.clsid;
    return S_OK;
  }
  return CLSIDFromRegistry(progId, clsid);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  CreateInstanceFunction create = nullptr;
  {
    ClassTable& table = Table();
    std::lock_guard guard(table.lock);
    for (const BuiltInClass& c : table.classes) {
      if (c.clsid != clsid) continue;
      create = c.create;
      break;
    }
  }
  if (create == nullptr) return CreateFromRegistry(clsid, riid, object);
  // The constructor of the class may itself create objects; the table is not held meanwhile.
  return create(riid, object);
}

HRESULT CoCreateInstanceByProgId(const std::string& progId, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  CLSID clsid;
  const HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (FAILED(hr)) return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, object);
}

}  // namespace win
