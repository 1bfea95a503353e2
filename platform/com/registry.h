// The class registry: what in-process servers write when they register, kept in one text file of
// the user's configuration folder ($XDG_CONFIG_HOME/corvane/registry, else ~/.config/...). Creation
// by class or programmatic identifier reads it (class_table.h).
//
// The file is line-based, fields separated by tabs, the library path always last:
//   corvane-registry 1
//   class    {CLSID}    ThreadingModel    /host/path/of/library.so
//   progid   Name.Class.1    {CLSID}
//   typelib  {LIBID}    1.1    409    /host/path/of/library.so
// Blank lines and lines starting with "#" are ignored. Any other deviation makes the whole file
// unreadable (REGDB_E_READREGDB); it is then neither used nor replaced.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/types.h"

namespace win {

constexpr HRESULT REGDB_E_READREGDB = MakeHresult(0x80040150);
constexpr HRESULT REGDB_E_WRITEREGDB = MakeHresult(0x80040151);
constexpr HRESULT SELFREG_E_TYPELIB = MakeHresult(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = MakeHresult(0x80040201);

struct RegisteredClass {
  CLSID clsid;
  std::string threadingModel;  // "Apartment", "Both", ...
  std::string library;         // host path of the in-process server
};

struct RegisteredProgId {
  std::string progId;  // matches without regard to case
  CLSID clsid;
};

struct RegisteredTypeLib {
  GUID libid;
  uint16_t major = 0;
  uint16_t minor = 0;
  LCID locale = 0;
  std::string library;
};

struct Registry {
  std::vector<RegisteredClass> classes;
  std::vector<RegisteredProgId> progIds;
  std::vector<RegisteredTypeLib> typeLibs;

  const RegisteredClass* FindClass(const CLSID& clsid) const;
  const RegisteredProgId* FindProgId(std::string_view progId) const;
  const RegisteredTypeLib* FindTypeLib(const GUID& libid) const;
  // Add or replace the entry with the same key; Remove* drop it (and nothing else).
  void SetClass(const RegisteredClass& entry);
  void SetProgId(const RegisteredProgId& entry);
  void SetTypeLib(const RegisteredTypeLib& entry);
  void RemoveClass(const CLSID& clsid);  // with every programmatic identifier naming it
  void RemoveTypeLib(const GUID& libid);
};

// The parser core on bytes in memory (also the fuzz target's entry): S_OK or REGDB_E_READREGDB,
// `registry` then empty. Texts over 1 MiB or 65,536 lines are refused.
HRESULT ParseRegistry(std::string_view text, Registry& registry);
// False when an entry cannot be written as a line (a tab or line break in a field, an empty or
// relative library path, an empty programmatic identifier).
bool FormatRegistry(const Registry& registry, std::string& text);

// The host path of the registry file.
std::string RegistryFilePath();
// Reads the registry; a missing file is an empty registry.
HRESULT ReadRegistry(Registry& registry);
// Reads, edits and writes the registry under an exclusive lock (a lock file beside it), so that
// registrations running at once each see the other's entries. The new file is written beside the
// old one, synced and renamed over it: a reader sees the old registry or the new one, never a
// half-written file. A damaged registry is left as it is (REGDB_E_READREGDB); a failed write
// gives REGDB_E_WRITEREGDB.
HRESULT UpdateRegistry(const std::function<void(Registry&)>& edit);

}  // namespace win
