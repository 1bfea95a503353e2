#include <string_view>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_lines.h"

namespace win {
namespace {

using profile::Line;
using profile::LineKind;

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// A section or key that could not be read back as written is refused rather than written: a
// line break would start a line of its own (another key, another section) from a value.
bool ValidSection(std::string_view s) {
  return !s.empty() && !HasLineBreak(s) && s.find(']') == std::string_view::npos &&
         profile::TrimBlanks(s) == s;
}

bool ValidKey(std::string_view s) {
  return !s.empty() && !HasLineBreak(s) && s.find('=') == std::string_view::npos &&
         s.front() != ';' && s.front() != '[' && profile::TrimBlanks(s) == s;
}

// The file's own line break, so that added lines match the lines around them.
std::string LineBreakOf(const std::string& text) {
  std::size_t nl = text.find('\n');
  if (nl != std::string::npos && nl > 0 && text[nl - 1] == '\r') return "\r\n";
  return "\n";
}

// Inserts `line` after the line that ends at `after` (its next offset), adding a line break to
// that line first when the file ended without one.
void InsertLine(std::string& text, std::size_t at, const std::string& line) {
  std::string eol = LineBreakOf(text);
  std::string insert = line + eol;
  if (at > 0 && text[at - 1] != '\n') insert = eol + insert;
  text.insert(at, insert);
}

void AppendSection(std::string& text, std::string_view section, std::string_view key,
                   std::string_view value) {
  std::string eol = LineBreakOf(text);
  if (!text.empty() && text.back() != '\n') text += eol;
  text += "[" + std::string(section) + "]" + eol;
  text += std::string(key) + "=" + std::string(value) + eol;
}

// Where a new key of the section at `header` goes: after its last line that is not blank.
std::size_t KeyInsertPoint(const std::vector<Line>& lines, std::size_t header) {
  std::size_t end = profile::SectionEnd(lines, header);
  std::size_t last = header;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind != LineKind::Blank) last = i;
  }
  return lines[last].next;
}

}  // namespace

bool EditProfileText(std::string& text, const char* section, const char* key, const char* value) {
  if (section == nullptr || !ValidSection(section)) return false;
  if (key != nullptr && !ValidKey(key)) return false;
  if (value != nullptr && HasLineBreak(value)) return false;
  std::vector<Line> lines;
  if (!profile::ScanLines(text, lines)) return false;
  std::size_t header = profile::FindSection(lines, section);
  if (header == lines.size()) {
    if (key != nullptr && value != nullptr) AppendSection(text, section, key, value);
    return true;
  }
  if (key == nullptr) {
    std::size_t end = profile::SectionEnd(lines, header);
    std::size_t stop = end < lines.size() ? lines[end].begin : text.size();
    text.erase(lines[header].begin, stop - lines[header].begin);
    return true;
  }
  std::size_t at = profile::FindKey(lines, header, key);
  if (at == lines.size()) {
    if (value != nullptr)
      InsertLine(text, KeyInsertPoint(lines, header), std::string(key) + "=" + value);
    return true;
  }
  const Line& line = lines[at];
  if (value == nullptr) {
    text.erase(line.begin, line.next - line.begin);
  } else {
    text.replace(line.valueBegin, line.end - line.valueBegin, value);
  }
  return true;
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
  if (fileName == nullptr) return false;
  return profile::RewriteProfileFile(
      fileName, [&](std::string& text) { return EditProfileText(text, section, key, value); });
}

}  // namespace win
