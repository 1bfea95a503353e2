// Registration of the program's own in-process servers at start-up. The class registry is the
// user's, so a program installed for every user registers its control library for each user on
// that user's first start; a registration that still names an existing library is kept (a
// developer's build, another copy of the program), one whose library is gone is renewed.
#include <unistd.h>

#include <cstdlib>

#include "platform/com/inproc_server.h"
#include "platform/com/registry.h"

namespace win {

std::string OwnServerLibrary(std::string_view fileName) {
  const std::string platform = ModuleFileNameOf(reinterpret_cast<const void*>(&ModuleFileNameOf));
  const size_t slash = platform.find_last_of('/');
  if (slash == std::string::npos) return {};
  std::string folder = platform.substr(0, slash == 0 ? 1 : slash);
  if (char* real = realpath(folder.c_str(), nullptr)) {
    folder = real;
    free(real);
  }
  if (folder.back() != '/') folder += '/';
  return folder + std::string(fileName);
}

HRESULT RegisterServerIfMissing(const std::string& progId, const std::string& library) {
  Registry registry;
  if (const HRESULT hr = ReadRegistry(registry); FAILED(hr)) return hr;
  if (const RegisteredProgId* id = registry.FindProgId(progId)) {
    const RegisteredClass* registered = registry.FindClass(id->clsid);
    if (registered != nullptr && access(registered->library.c_str(), R_OK) == 0) return S_FALSE;
  }
  if (library.empty() || access(library.c_str(), R_OK) != 0) return CO_E_DLLNOTFOUND;
  return CallRegistrationExport(library, "DllRegisterServer");
}

}  // namespace win
