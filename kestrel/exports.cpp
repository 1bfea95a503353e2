// The library's exports: registration, the class object and the unload question, the type
// library's bytes, the version record and the resources.
#include <cstring>

#include "kestrel/class_factory.h"
#include "kestrel/kestrel_identity.h"
#include "kestrel/kestrel_type_library.h"
#include "kestrel/module_count.h"
#include "kestrel/toolbox_picture.h"
#include "kestrel/version_record.h"
#include "platform/com/inproc_server.h"
#include "platform/com/registry.h"

#define KESTREL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string ThisLibrary();

}  // namespace

KESTREL_EXPORT win::HRESULT DllRegisterServer() {
  const std::string library = ThisLibrary();
  if (library.empty()) return win::SELFREG_E_CLASS;
  return win::UpdateRegistry([&](win::Registry& registry) {
    registry.SetClass({kestrel::CLSID_Kestrel, kestrel::kThreadingModel, library});
    registry.SetProgId({kestrel::kVersionedProgId, kestrel::CLSID_Kestrel});
    registry.SetProgId({kestrel::kProgId, kestrel::CLSID_Kestrel});
    registry.SetTypeLib({kestrel::LIBID_KestrelOCX, kestrel::kVersionMajor, kestrel::kVersionMinor,
                         kestrel::kLocale, library});
  });
}

KESTREL_EXPORT win::HRESULT DllUnregisterServer() {
  return win::UpdateRegistry([](win::Registry& registry) {
    registry.RemoveClass(kestrel::CLSID_Kestrel);
    registry.RemoveTypeLib(kestrel::LIBID_KestrelOCX);
  });
}

KESTREL_EXPORT win::HRESULT DllGetClassObject(win::REFCLSID clsid, win::REFIID riid,
                                              void** object) {
  if (object == nullptr) return win::E_POINTER;
  *object = nullptr;
  if (!(clsid == kestrel::CLSID_Kestrel)) return win::CLASS_E_CLASSNOTAVAILABLE;
  win::IClassFactory* factory = kestrel::NewKestrelFactory();
  const win::HRESULT hr = factory->QueryInterface(riid, object);
  factory->Release();
  return hr;
}

KESTREL_EXPORT win::HRESULT DllCanUnloadNow() {
  return kestrel::ModuleInUse() ? win::S_FALSE : win::S_OK;
}

KESTREL_EXPORT const char* DllGetTypeLibrary(uint32_t* size) {
  const std::string& bytes = kestrel::EncodedTypeLibrary();
  if (size != nullptr) *size = static_cast<uint32_t>(bytes.size());
  return bytes.data();
}

KESTREL_EXPORT const char* DllGetVersionRecord() {
  return kestrel::VersionRecord();
}

// The library's resources by number: 30000 is the toolbox picture (SVG). Null for any other.
KESTREL_EXPORT const char* DllGetResource(uint32_t id, uint32_t* size) {
  if (id != kestrel::kToolboxPictureId) return nullptr;
  const char* svg = kestrel::ToolboxPictureSvg();
  if (size != nullptr) *size = static_cast<uint32_t>(std::strlen(svg));
  return svg;
}

namespace {

std::string ThisLibrary() {
  return win::ModuleFileNameOf(reinterpret_cast<const void*>(&DllRegisterServer));
}

}  // namespace
