#include "cli/shown_name.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace cli {
namespace {

bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// A byte that a plain ASCII name may hold as it is.
bool IsPlainAscii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F;
}

bool StartsLikeQuoting(std::string_view name) {
  return name.starts_with('\'') || name.starts_with("$'");
}

// The escape of one byte inside $'...'.
void AppendEscaped(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\v':
      out += "\\v";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  out += '\\';
  out += char('0' + (byte >> 6));
  out += char('0' + ((byte >> 3) & 7));
  out += char('0' + (byte & 7));
}

// A name that a terminal shows as it is: UTF-8 without control characters.
bool ShowsAsItIs(std::string_view name) {
  std::size_t pos = 0;
  // Most names are plain ASCII: one comparison per byte decides them.
  while (pos < name.size() && IsPlainAscii(static_cast<unsigned char>(name[pos]))) ++pos;
  while (pos < name.size()) {
    const text::DecodedChar c = text::DecodeAt(name, pos);
    if (!c.valid || IsControl(c.codePoint)) return false;
    pos += c.length;
  }
  return true;
}

}  // namespace

bool NeedsQuoting(std::string_view name) {
  return StartsLikeQuoting(name) || !ShowsAsItIs(name);
}

std::string ShellQuoted(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 8);
  enum class Run { None, Plain, Escaped } run = Run::None;
  const auto enter = [&](Run next) {
    if (run == next) return;
    if (run != Run::None) out += '\'';
    out += next == Run::Plain ? "'" : "$'";
    run = next;
  };
  for (std::size_t pos = 0; pos < name.size();) {
    const text::DecodedChar c = text::DecodeAt(name, pos);
    if (!c.valid || IsControl(c.codePoint)) {
      enter(Run::Escaped);
      for (std::size_t i = 0; i < c.length; ++i)
        AppendEscaped(out, static_cast<unsigned char>(name[pos + i]));
    } else if (c.codePoint == '\'') {
      // A quote cannot stand inside '...'; inside $'...' it is \'. So every quoted name starts
      // with ' or $', which no name shown as it is does.
      enter(Run::Escaped);
      out += "\\'";
    } else {
      enter(Run::Plain);
      out.append(name.substr(pos, c.length));
    }
    pos += c.length;
  }
  if (run != Run::None) out += '\'';
  return out.empty() ? "''" : out;
}

std::string ShownName(std::string_view name) {
  return NeedsQuoting(name) ? ShellQuoted(name) : std::string(name);
}

std::string WithNamesShown(std::string text, std::vector<std::string_view> names) {
  std::erase_if(names, ShowsAsItIs);
  // The longest first: a name inside another is not quoted within it.
  std::sort(names.begin(), names.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  for (std::string_view name : names) {
    const std::string shown = ShellQuoted(name);
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + shown.size())) {
      text.replace(at, name.size(), shown);
    }
  }
  return text;
}

}  // namespace cli
