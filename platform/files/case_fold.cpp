// Names compare without regard to case through the one folding that the sorted lists use too.
#include "platform/files/files_internal.h"
#include "platform/text/case_map.h"

namespace win::detail {

std::string FoldCase(std::string_view text) {
  return text::FoldCase(text);
}

bool IsFolded(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return FoldCase(text) == text;
    if (c >= 'A' && c <= 'Z') return false;
  }
  return true;
}

std::string_view StripTrailingDotsAndBlanks(std::string_view name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  return name;
}

}  // namespace win::detail
