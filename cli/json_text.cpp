#include "cli/json_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/text/utf8.h"

namespace cli {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t pos = 0; pos < text.size();) {
    const text::DecodedChar c = text::DecodeAt(text, pos);
    if (!c.valid) {
      out += "\\ufffd";
    } else if (c.codePoint == '"' || c.codePoint == '\\') {
      out += '\\';
      out += static_cast<char>(c.codePoint);
    } else if (c.codePoint < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c.codePoint));
      out += escaped;
    } else {
      out.append(text.substr(pos, c.length));
    }
    pos += c.length;
  }
  return out + "\"";
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = bytes.size() - at;
    uint32_t group = uint32_t(static_cast<unsigned char>(bytes[at])) << 16;
    if (left > 1) group |= uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
    if (left > 2) group |= uint32_t(static_cast<unsigned char>(bytes[at + 2]));
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

std::string JsonNameMembers(std::string_view key, std::string_view name) {
  std::string out = "\"" + std::string(key) + "\": " + JsonString(name);
  if (text::IsValidUtf8(name)) return out;
  return out + ", \"" + std::string(key) + "Bytes\": \"" + Base64(name) + "\"";
}

}  // namespace cli
