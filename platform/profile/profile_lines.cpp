#include "platform/profile/profile_lines.h"

#include "platform/text/codepage.h"

namespace win::profile {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Classifies one line; `body` is the line without its line break.
void Classify(std::string_view text, Line& line) {
  std::string_view body = text.substr(line.begin, line.end - line.begin);
  if (body.size() > kMaxLineBytes) {
    line.kind = LineKind::Other;
    return;
  }
  std::string_view trimmed = TrimBlanks(body);
  if (trimmed.empty()) {
    line.kind = LineKind::Blank;
  } else if (trimmed.front() == ';') {
    line.kind = LineKind::Comment;
  } else if (trimmed.front() == '[') {
    std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) {
      line.kind = LineKind::Other;
      return;
    }
    line.kind = LineKind::Section;
    line.name = TrimBlanks(trimmed.substr(1, close - 1));
  } else {
    std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) {
      line.kind = LineKind::Other;
      return;
    }
    line.kind = LineKind::Key;
    line.name = TrimBlanks(body.substr(0, eq));
    line.value = TrimBlanks(body.substr(eq + 1));
    line.valueBegin = line.begin + eq + 1;
  }
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool ScanLines(std::string_view text, std::vector<Line>& lines) {
  lines.clear();
  if (text.size() > kMaxFileBytes) return false;
  // A byte-order mark belongs to no line, so that editing the first line keeps it.
  std::size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  std::size_t sections = 0;
  while (pos < text.size()) {
    if (lines.size() >= kMaxLines) {
      lines.clear();
      return false;
    }
    Line line;
    line.begin = pos;
    std::size_t nl = text.find('\n', pos);
    line.next = nl == std::string_view::npos ? text.size() : nl + 1;
    line.end = nl == std::string_view::npos ? text.size() : nl;
    if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
    Classify(text, line);
    if (line.kind == LineKind::Section && ++sections > kMaxSections) {
      lines.clear();
      return false;
    }
    lines.push_back(line);
    pos = line.next;
  }
  return true;
}

bool SameName(std::string_view rawFileName, std::string_view name) {
  std::string decoded = text::Utf8WithWindows1252Bytes(rawFileName);
  if (decoded.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (LowerAscii(decoded[i]) != LowerAscii(name[i])) return false;
  }
  return true;
}

std::size_t FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == LineKind::Section && SameName(lines[i].name, section)) return i;
  }
  return lines.size();
}

std::size_t SectionEnd(const std::vector<Line>& lines, std::size_t header) {
  std::size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != LineKind::Section) ++i;
  return i;
}

std::size_t FindKey(const std::vector<Line>& lines, std::size_t header, std::string_view key) {
  std::size_t end = SectionEnd(lines, header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key)) return i;
  }
  return lines.size();
}

}  // namespace win::profile
