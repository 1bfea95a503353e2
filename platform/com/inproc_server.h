// In-process servers: libraries that export DllGetClassObject and DllCanUnloadNow (and, for
// registration, DllRegisterServer and DllUnregisterServer). A library loaded for a creation stays
// loaded until CoFreeUnusedLibraries finds that it has no object and no lock left.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/unknown.h"

namespace win {

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID riid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

constexpr HRESULT CO_E_DLLNOTFOUND = MakeHresult(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = MakeHresult(0x800401F9);

// The class factory of a registered class: reads the registry, loads the class's library (once)
// and asks its DllGetClassObject. REGDB_E_CLASSNOTREG for a class that is not registered,
// CO_E_DLLNOTFOUND when its library cannot be loaded, CO_E_ERRORINDLL when it lacks the export.
HRESULT CoGetClassObject(REFCLSID clsid, uint32_t context, void* reserved, REFIID riid,
                         void** object);
// Unloads every library loaded by CoGetClassObject whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();
// The number of libraries CoGetClassObject holds loaded (tests).
int LoadedServerCount();

// The host path of the library (or program) that holds `address`; "" when none does. A library
// passes the address of one of its own functions to learn where it lies when it registers.
std::string ModuleFileNameOf(const void* address);

// Loads the library at the host path, finds `exportName` and calls it; the library is unloaded
// again afterwards. What regsvr does: CO_E_DLLNOTFOUND, CO_E_ERRORINDLL, or the export's result.
HRESULT CallRegistrationExport(const std::string& library, const char* exportName,
                               std::string* loadError = nullptr);

// The host path of `fileName` in the folder of the platform library itself (build/ in a build,
// PREFIX/lib/corvane when installed), where the program's own in-process servers lie.
std::string OwnServerLibrary(std::string_view fileName);
// Registers `library` for the user (its DllRegisterServer) unless `progId` names a registered
// class whose library exists: S_FALSE when it did not need to, CO_E_DLLNOTFOUND when `library`
// is missing, REGDB_E_READREGDB for a damaged registry (left as it is), else the export's result.
HRESULT RegisterServerIfMissing(const std::string& progId, const std::string& library);

}  // namespace win
