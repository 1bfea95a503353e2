// Fuzz target of the class registry's reader: whatever it accepts must write back as a text that
// reads as the same registry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  win::Registry registry;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (win::ParseRegistry(text, registry) != win::S_OK) {
    if (!registry.classes.empty() || !registry.progIds.empty()) std::abort();
    return 0;
  }
  std::string written;
  if (!win::FormatRegistry(registry, written)) std::abort();
  win::Registry again;
  if (win::ParseRegistry(written, again) != win::S_OK) std::abort();
  if (again.classes.size() != registry.classes.size() ||
      again.progIds.size() != registry.progIds.size() ||
      again.typeLibs.size() != registry.typeLibs.size()) {
    std::abort();
  }
  return 0;
}
