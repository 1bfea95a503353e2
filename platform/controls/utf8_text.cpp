#include "platform/controls/utf8_text.h"

#include <QChar>

namespace vb::detail {

namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Bytes of a well-formed sequence at `pos`, 0 when it is not one (overlong forms, surrogates
// and values above U+10FFFF are not characters).
std::size_t SequenceBytes(std::string_view text, std::size_t pos, char32_t* out) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    *out = lead;
    return 1;
  }
  std::size_t n = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    n = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - pos < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  *out = cp;
  return n;
}

}  // namespace

std::size_t CharBytes(std::string_view text, std::size_t pos) {
  char32_t cp = 0;
  const std::size_t n = SequenceBytes(text, pos, &cp);
  return n == 0 ? 1 : n;
}

std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharBytes(text, pos)) ++count;
  return count;
}

long DecodeAt(std::string_view text, std::size_t pos) {
  char32_t cp = 0;
  return SequenceBytes(text, pos, &cp) == 0 ? -1 : static_cast<long>(cp);
}

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = 0;
    const std::size_t n = SequenceBytes(text, pos, &cp);
    if (n == 0) {
      out += text[pos++];
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
    } else {
      out += EncodeUtf8(QChar::toCaseFolded(cp));
    }
    pos += n;
  }
  return out;
}

}  // namespace vb::detail
