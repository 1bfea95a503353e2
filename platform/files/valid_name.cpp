#include <algorithm>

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

namespace detail {

// The name that a path would create: its last component, trailing separators aside.
bool LastNameValid(std::string_view path, NameOrigin origin) {
  while (path.size() > 2 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  const size_t sep = path.find_last_of("\\/");
  const std::string_view name = sep == std::string_view::npos
                                    ? path.substr(std::min<size_t>(2, path.size()))
                                    : path.substr(sep + 1);
  if (origin == NameOrigin::Made) return IsValidName(name);
  return !name.empty() && name != "." && name != ".." && Addressable(name);
}

}  // namespace detail
}  // namespace win
