#include "cli/json_text.h"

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

}  // namespace cli
