#include <algorithm>
#include <cstring>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_lines.h"
#include "platform/text/codepage.h"

namespace win {
namespace {

using profile::Line;
using profile::LineKind;

std::string Fit(std::string_view text, uint32_t bufferSize) {
  if (bufferSize == 0) return {};
  return std::string(profile::CutToBytes(text, bufferSize - 1));
}

// Copies `names` as the classic list: each name NUL-ended, then one more NUL. A list that does
// not fit is cut and ended by two NULs, and the result is then size - 2.
uint32_t CopyNameList(const std::vector<std::string>& names, char* buffer, uint32_t size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::size_t pos = 0;  // stays at most size - 1, so the final NUL always fits
  for (const std::string& name : names) {
    if (pos + name.size() + 2 > size) {
      if (pos < size - 1) {
        std::string_view cut = profile::CutToBytes(name, size - 2 - pos);
        std::memcpy(buffer + pos, cut.data(), cut.size());
        std::memset(buffer + pos + cut.size(), 0, size - pos - cut.size());
      }
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + pos, name.data(), name.size());
    pos += name.size();
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  return static_cast<uint32_t>(pos);
}

uint32_t CopyText(const std::string& text, char* buffer, uint32_t size) {
  if (size == 0) return 0;
  std::string fitted = Fit(text, size);
  std::memcpy(buffer, fitted.data(), fitted.size());
  buffer[fitted.size()] = '\0';
  return static_cast<uint32_t>(fitted.size());
}

}  // namespace

std::string ProfileValueFromText(const std::string& text, const std::string& section,
                                 const std::string& key, const std::string& defaultValue,
                                 uint32_t bufferSize, bool* found) {
  if (found) *found = false;
  std::vector<Line> lines;
  if (!profile::ScanLines(text, lines)) return Fit(defaultValue, bufferSize);
  std::size_t header = profile::FindSection(lines, profile::TrimBlanks(section));
  if (header == lines.size()) return Fit(defaultValue, bufferSize);
  std::size_t at = profile::FindKey(lines, header, profile::TrimBlanks(key));
  if (at == lines.size()) return Fit(defaultValue, bufferSize);
  if (found) *found = true;
  return Fit(text::Utf8WithWindows1252Bytes(lines[at].value), bufferSize);
}

std::vector<std::string> ProfileSectionNames(const std::string& text) {
  std::vector<Line> lines;
  std::vector<std::string> names;
  if (!profile::ScanLines(text, lines)) return names;
  for (const Line& line : lines) {
    if (line.kind == LineKind::Section) names.push_back(text::Utf8WithWindows1252Bytes(line.name));
  }
  return names;
}

std::vector<std::string> ProfileKeyNames(const std::string& text, const std::string& section) {
  std::vector<Line> lines;
  std::vector<std::string> names;
  if (!profile::ScanLines(text, lines)) return names;
  std::size_t header = profile::FindSection(lines, profile::TrimBlanks(section));
  if (header == lines.size()) return names;
  std::size_t end = profile::SectionEnd(lines, header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind != LineKind::Key) continue;
    names.push_back(text::Utf8WithWindows1252Bytes(lines[i].name));
  }
  return names;
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, uint32_t size, const char* fileName) {
  if (buffer == nullptr || size == 0) return 0;
  std::string text;
  if (fileName == nullptr || !profile::ReadProfileFile(fileName, text)) text.clear();
  if (section == nullptr) return CopyNameList(ProfileSectionNames(text), buffer, size);
  if (key == nullptr) return CopyNameList(ProfileKeyNames(text, section), buffer, size);
  std::string value =
      ProfileValueFromText(text, section, key, defaultValue ? defaultValue : "", size);
  return CopyText(value, buffer, size);
}

std::string ReadProfileText(const std::string& fileName) {
  std::string text;
  if (!profile::ReadProfileFile(fileName, text)) text.clear();
  return text;
}

std::string ReadProfileString(const std::string& fileName, const std::string& section,
                              const std::string& key, const std::string& defaultValue,
                              uint32_t bufferSize) {
  return ProfileValueFromText(ReadProfileText(fileName), section, key, defaultValue, bufferSize);
}

}  // namespace win
