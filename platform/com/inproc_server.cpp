#include "platform/com/inproc_server.h"

#include <dlfcn.h>

#include <mutex>
#include <vector>

#include "platform/com/registry.h"

namespace win {

namespace {

struct LoadedServer {
  std::string library;
  void* handle = nullptr;
  DllGetClassObjectFunction getClassObject = nullptr;
  DllCanUnloadNowFunction canUnloadNow = nullptr;
};

struct ServerTable {
  std::mutex lock;
  std::vector<LoadedServer> servers;
};

ServerTable& Servers() {
  static ServerTable table;
  return table;
}

// The table's lock is held by the caller.
HRESULT LoadServer(ServerTable& table, const std::string& library, LoadedServer& server) {
  for (const LoadedServer& s : table.servers) {
    if (s.library != library) continue;
    server = s;
    return S_OK;
  }
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return CO_E_DLLNOTFOUND;
  LoadedServer loaded{
      library, handle,
      reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject")),
      reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"))};
  if (loaded.getClassObject == nullptr) {
    dlclose(handle);
    return CO_E_ERRORINDLL;
  }
  table.servers.push_back(loaded);
  server = loaded;
  return S_OK;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, uint32_t, void*, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  Registry registry;
  const HRESULT read = ReadRegistry(registry);
  if (FAILED(read)) return read;
  const RegisteredClass* entry = registry.FindClass(clsid);
  if (entry == nullptr) return REGDB_E_CLASSNOTREG;
  LoadedServer server;
  {
    ServerTable& table = Servers();
    std::lock_guard guard(table.lock);
    const HRESULT loaded = LoadServer(table, entry->library, server);
    if (FAILED(loaded)) return loaded;
  }
  return server.getClassObject(clsid, riid, object);
}

void CoFreeUnusedLibraries() {
  ServerTable& table = Servers();
  std::lock_guard guard(table.lock);
  std::erase_if(table.servers, [](const LoadedServer& s) {
    // A library that cannot tell is never unloaded, as it may still have objects.
    if (s.canUnloadNow == nullptr || s.canUnloadNow() != S_OK) return false;
    dlclose(s.handle);
    return true;
  });
}

int LoadedServerCount() {
  ServerTable& table = Servers();
  std::lock_guard guard(table.lock);
  return static_cast<int>(table.servers.size());
}

std::string ModuleFileNameOf(const void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "";
  std::string path = info.dli_fname;
  if (!path.empty() && path.front() != '/') {
    char* absolute = realpath(path.c_str(), nullptr);
    if (absolute == nullptr) return path;
    path = absolute;
    free(absolute);
  }
  return path;
}

HRESULT CallRegistrationExport(const std::string& library, const char* exportName,
                               std::string* loadError) {
  // A bare file name would be searched for on the library path; the caller means this folder's.
  char* absolute = realpath(library.c_str(), nullptr);
  const std::string path = absolute != nullptr ? absolute : library;
  free(absolute);
  void* handle = dlopen(path.find('/') == std::string::npos ? ("./" + path).c_str() : path.c_str(),
                        RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (loadError != nullptr) {
      const char* why = dlerror();
      *loadError = why != nullptr ? why : "";
    }
    return CO_E_DLLNOTFOUND;
  }
  auto call = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, exportName));
  const HRESULT hr = call != nullptr ? call() : CO_E_ERRORINDLL;
  dlclose(handle);
  return hr;
}

}  // namespace win
