// Fuzz target of the type-library reader: whatever it accepts must encode back to the same bytes
// and answer name lookups within bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com/type_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  win::TypeLibrary library;
  if (win::DecodeTypeLibrary(bytes, library) != win::S_OK) return 0;
  if (win::EncodeTypeLibrary(library) != bytes) std::abort();
  for (const win::TypeDescription& type : library.types) {
    for (const win::TypeFunction& f : type.functions) {
      if (f.name.find('\0') != std::string::npos) continue;  // no C text can name it
      const char* names[] = {f.name.c_str(), "frm", "missing"};
      win::DISPID ids[3];
      // A function's own name is always found (its id may be any number, -1 included).
      if (win::TypeIDsOfNames(type, names, 1, ids) != win::S_OK) std::abort();
      (void)win::TypeIDsOfNames(type, names, 3, ids);
    }
  }
  return 0;
}
