// The classes the process knows by programmatic identifier, and creation through them. Classes
// built into the program register here; every other class is looked up in the class registry
// (registry.h) and made by the class factory of its in-process server (inproc_server.h). The
// call path is the usual one: identifier to class identifier, create, query the asked interface.
#pragma once

#include <string>

#include "platform/com/unknown.h"

namespace win {

// Makes a new object and hands out its `riid` interface (one reference) through *object.
using CreateInstanceFunction = HRESULT (*)(REFIID riid, void** object);

// Adds a class, or replaces the one registered under the same programmatic identifier (which
// matches without regard to case, as registry keys do).
void RegisterBuiltInClass(const std::string& progId, const CLSID& clsid,
                          CreateInstanceFunction create);
void UnregisterBuiltInClass(const std::string& progId);

// CO_E_CLASSSTRING when no class has that identifier, REGDB_E_READREGDB when the registry is
// damaged.
HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid);

constexpr uint32_t CLSCTX_INPROC_SERVER = 1;
// REGDB_E_CLASSNOTREG for an unknown class, CLASS_E_NOAGGREGATION when `outer` is given; the
// failures of CoGetClassObject and of the factory's CreateInstance otherwise.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t context, REFIID riid,
                         void** object);
HRESULT CoCreateInstanceByProgId(const std::string& progId, REFIID riid, void** object);

}  // namespace win
