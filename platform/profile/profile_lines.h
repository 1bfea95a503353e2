// The one line scanner under every profile read and write: it splits the bytes of a profile file
// into classified lines without copying them, within fixed limits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

// Limits that keep a hostile or damaged file from costing unbounded time or memory. A line longer
// than kMaxLineBytes is kept but never read as a section or a key.
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr std::size_t kMaxLineBytes = 64u << 10;
constexpr std::size_t kMaxLines = 1u << 20;
constexpr std::size_t kMaxSections = 1u << 14;

enum class LineKind { Blank, Comment, Section, Key, Other };

struct Line {
  std::size_t begin = 0;  // first byte of the line
  std::size_t end = 0;    // one past its last byte, line break excluded
  std::size_t next = 0;   // first byte of the following line (after the line break)
  LineKind kind = LineKind::Other;
  std::string_view name;       // section or key name, blanks dropped, raw bytes
  std::string_view value;      // key value, blanks dropped, raw bytes
  std::size_t valueBegin = 0;  // offset just past the '=' of a key line
};

// Splits `text` into lines; false when the text is past the limits (then `lines` is empty).
bool ScanLines(std::string_view text, std::vector<Line>& lines);

// Index of the first section line whose name matches `section`, or lines.size().
std::size_t FindSection(const std::vector<Line>& lines, std::string_view section);
// One past the last line of the section that starts at `header` (the next section or the end).
std::size_t SectionEnd(const std::vector<Line>& lines, std::size_t header);
// Index of the first key line of the section at `header` matching `key`, or lines.size().
std::size_t FindKey(const std::vector<Line>& lines, std::size_t header, std::string_view key);

// Names compare as the file's text decodes, without regard to ASCII case.
bool SameName(std::string_view rawFileName, std::string_view name);

// The longest prefix of UTF-8 `text` of at most `maxBytes` bytes that ends on a character.
std::string_view CutToBytes(std::string_view text, std::size_t maxBytes);
// Space and tab, the blanks that surround names and values.
std::string_view TrimBlanks(std::string_view text);

}  // namespace win::profile
