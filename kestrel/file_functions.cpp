// The file, folder and drive methods: thin layers over the scripting file-system object, created
// anew for every call by its programmatic identifier, used late-bound by member name and released
// before the method returns.
#include <string>

#include "kestrel/method_args.h"
#include "kestrel/methods.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/scripting/file_system_object.h"

namespace kestrel {

namespace {

using win::DispatchCall;
using win::HRESULT;
using win::VARIANT;

// A variant that clears itself.
struct Value {
  VARIANT v;
  Value() = default;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  ~Value() { win::VariantClear(&v); }
  win::IDispatch* Object() const { return v.vt == win::VT_DISPATCH ? v.pdispVal : nullptr; }
};

HRESULT CreateFso(DispatchCall& call, win::ComPtr<win::IDispatch>& fso) {
  // The identifier's text is made once, not for every call.
  static const std::string progId = win::kFileSystemObjectProgId;
  const HRESULT hr = win::CoCreateInstanceByProgId(progId, win::IID_IDispatch, fso.PutVoid());
  if (win::FAILED(hr)) {
    win::EXCEPINFO none;
    return PassOn(call, hr, none);
  }
  return win::S_OK;
}

// object.name(args...) into `out`, which must then hold an object.
HRESULT GetObject(DispatchCall& call, win::IDispatch* object, const char* name,
                  const std::vector<VARIANT>& args, Value& out) {
  if (const HRESULT hr = CallByName(call, object, name, args, out.v); win::FAILED(hr)) return hr;
  if (out.Object() == nullptr) {
    return call.Raise(91, kSource, "Object variable or With block variable not set");
  }
  return win::S_OK;
}

// The result of fso.member(argument) as the method's result.
HRESULT FsoValue(DispatchCall& call, const char* member) {
  win::ComPtr<win::IDispatch> fso;
  if (const HRESULT hr = CreateFso(call, fso); win::FAILED(hr)) return hr;
  Value value;
  if (const HRESULT hr = CallByName(call, fso.Get(), member, {*call.args[0]}, value.v);
      win::FAILED(hr)) {
    return hr;
  }
  if (call.result != nullptr) std::swap(*call.result, value.v);
  return win::S_OK;
}

// The property of the object fso.getter(argument), as the method's result or into `into`.
HRESULT PropertyOf(DispatchCall& call, const char* getter, const char* property,
                   VARIANT* into = nullptr) {
  win::ComPtr<win::IDispatch> fso;
  if (const HRESULT hr = CreateFso(call, fso); win::FAILED(hr)) return hr;
  Value item;
  if (const HRESULT hr = GetObject(call, fso.Get(), getter, {*call.args[0]}, item);
      win::FAILED(hr)) {
    return hr;
  }
  Value value;
  if (const HRESULT hr = GetByName(call, item.Object(), property, value.v); win::FAILED(hr)) {
    return hr;
  }
  VARIANT* target = into != nullptr ? into : call.result;
  if (target != nullptr) std::swap(*target, value.v);
  return win::S_OK;
}

// "ShortPath" of "Getfolder"("ParentFolder" of "GetFile"(path)), as text.
HRESULT ParentShortPath(DispatchCall& call, std::string& folder) {
  win::ComPtr<win::IDispatch> fso;
  if (const HRESULT hr = CreateFso(call, fso); win::FAILED(hr)) return hr;
  Value file, parent, again, shortPath;
  if (const HRESULT hr = GetObject(call, fso.Get(), "GetFile", {*call.args[0]}, file);
      win::FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = GetObject(call, file.Object(), "ParentFolder", {}, parent);
      win::FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = GetObject(call, fso.Get(), "Getfolder", {parent.v}, again);
      win::FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = GetByName(call, again.Object(), "ShortPath", shortPath.v);
      win::FAILED(hr)) {
    return hr;
  }
  if (!win::VariantToText(shortPath.v, folder)) return call.Raise(13, kSource, "Type mismatch");
  return win::S_OK;
}

HRESULT ReturnText(DispatchCall& call, const std::string& text) {
  if (call.result != nullptr) *call.result = win::MakeVariantText(text);
  return win::S_OK;
}

}  // namespace

HRESULT FExists(DispatchCall& call) {
  return FsoValue(call, "fileexists");
}

HRESULT DirExists(DispatchCall& call) {
  return FsoValue(call, "folderexists");
}

HRESULT DExists(DispatchCall& call) {
  win::ComPtr<win::IDispatch> fso;
  if (const HRESULT hr = CreateFso(call, fso); win::FAILED(hr)) return hr;
  Value exists;
  if (const HRESULT hr = CallByName(call, fso.Get(), "driveexists", {*call.args[0]}, exists.v);
      win::FAILED(hr)) {
    return hr;
  }
  int16_t answer = 0;
  if (exists.v.vt == win::VT_BOOL && exists.v.boolVal == win::VARIANT_TRUE) {
    Value drive, ready;
    if (const HRESULT hr = GetObject(call, fso.Get(), "getdrive", {*call.args[0]}, drive);
        win::FAILED(hr)) {
      return hr;
    }
    answer = 1;
    if (const HRESULT hr = GetByName(call, drive.Object(), "isready", ready.v); win::FAILED(hr)) {
      return hr;
    }
    if (ready.v.vt == win::VT_BOOL && ready.v.boolVal == win::VARIANT_TRUE) answer = 2;
  }
  if (call.result != nullptr) *call.result = win::MakeVariantI2(answer);
  return win::S_OK;
}

HRESULT ShortFileLocation(DispatchCall& call) {
  std::string folder;
  if (const HRESULT hr = ParentShortPath(call, folder); win::FAILED(hr)) return hr;
  return ReturnText(call, folder);
}

HRESULT ShortFile(DispatchCall& call) {
  return PropertyOf(call, "GetFile", "shortname");
}

HRESULT ShortPath(DispatchCall& call) {
  std::string folder;
  if (const HRESULT hr = ParentShortPath(call, folder); win::FAILED(hr)) return hr;
  // The file is asked for again, as a second question to a new file-system object.
  Value name;
  if (const HRESULT hr = PropertyOf(call, "GetFile", "shortname", &name.v); win::FAILED(hr)) {
    return hr;
  }
  std::string shortName;
  if (!win::VariantToText(name.v, shortName)) return call.Raise(13, kSource, "Type mismatch");
  // A drive root such as "C:\" already ends in its backslash.
  return ReturnText(call, folder.size() == 3 ? folder + shortName : folder + "\\" + shortName);
}

HRESULT FileCreated(DispatchCall& call) {
  return PropertyOf(call, "GetFile", "DateCreated");
}

HRESULT FileAccessed(DispatchCall& call) {
  return PropertyOf(call, "GetFile", "Datelastaccessed");
}

HRESULT FileModified(DispatchCall& call) {
  return PropertyOf(call, "GetFile", "Datelastmodified");
}

HRESULT ShortFolder(DispatchCall& call) {
  return PropertyOf(call, "Getfolder", "ShortPath");
}

HRESULT FolderCreated(DispatchCall& call) {
  return PropertyOf(call, "Getfolder", "DateCreated");
}

}  // namespace kestrel
