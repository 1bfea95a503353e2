#include "platform/files/files_internal.h"

namespace win {

bool IsValidName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return false;
    switch (c) {
      case '<':
      case '>':
      case ':':
      case '"':
      case '/':
      case '\\':
      case '|':
      case '?':
      case '*':
        return false;
      default:
        break;
    }
  }
  // Windows drops trailing dots and blanks, so "..." or " " would name the folder itself.
  return !detail::StripTrailingDotsAndBlanks(name).empty();
}

}  // namespace win
