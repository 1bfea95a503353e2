#include "platform/files/files_internal.h"

namespace win::detail {
namespace {

size_t CharLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (i + len > s.size()) return 1;
  for (size_t k = 1; k < len; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return len;
}

// Iterative glob match with single-star backtracking; "?" takes one whole character.
bool Glob(std::string_view p, std::string_view s) {
  size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starS = si;
    } else if (pi < p.size() && p[pi] == '?') {
      ++pi;
      si += CharLength(s, si);
    } else if (pi < p.size() && p[pi] == s[si]) {
      ++pi;
      ++si;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      starS += CharLength(s, starS);
      si = starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

WildcardMatcher::WildcardMatcher(std::string_view pattern) : folded_(FoldCase(pattern)) {
  all_ = folded_.empty() || folded_ == "*" || folded_ == "*.*";
  literal_ = !HasWildcard(folded_);
}

bool WildcardMatcher::Matches(std::string_view name) const {
  if (all_) return true;
  const std::string folded = FoldCase(name);
  if (literal_) return folded == FoldCase(StripTrailingDotsAndBlanks(folded_));
  if (Glob(folded_, folded)) return true;
  // As on Windows, "x.*" also matches "x" and "*." matches names without an extension.
  if (folded_.size() >= 2 && folded_.ends_with(".*") && folded.find('.') == std::string::npos) {
    return Glob(std::string_view(folded_).substr(0, folded_.size() - 2), folded);
  }
  if (folded_.ends_with('.') && folded.find('.') == std::string::npos) {
    return Glob(std::string_view(folded_).substr(0, folded_.size() - 1), folded);
  }
  return false;
}

}  // namespace win::detail
