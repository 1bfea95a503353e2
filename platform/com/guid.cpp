#include "platform/com/guid.h"

#include <cstdio>

namespace win {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadHex(std::string_view text, std::size_t at, std::size_t digits, uint32_t& value) {
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int d = HexDigit(text[at + i]);
    if (d < 0) return false;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return true;
}

}  // namespace

std::string GuidToString(const GUID& g) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buffer;
}

bool GuidFromString(std::string_view text, GUID& guid) {
  if (text.size() != 38 || text[0] != '{' || text[37] != '}') return false;
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return false;
  GUID parsed;
  uint32_t part = 0;
  if (!ReadHex(text, 1, 8, parsed.Data1)) return false;
  if (!ReadHex(text, 10, 4, part)) return false;
  parsed.Data2 = static_cast<uint16_t>(part);
  if (!ReadHex(text, 15, 4, part)) return false;
  parsed.Data3 = static_cast<uint16_t>(part);
  static constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kByteAt[i], 2, part)) return false;
    parsed.Data4[i] = static_cast<uint8_t>(part);
  }
  guid = parsed;
  return true;
}

}  // namespace win
