// Values and names are cut to the caller's buffer without splitting a character.
#include <cstdint>

#include "platform/profile/profile_lines.h"

namespace win::profile {

std::string_view CutToBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace win::profile
