#include "platform/text/replace_all.h"

namespace text {

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return;
  std::size_t pos = text.find(find);
  if (pos == std::string::npos) return;
  // Built into a fresh string so that many hits in a long text stay linear.
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (pos != std::string::npos) {
    out.append(text, from, pos - from);
    out.append(replacement);
    from = pos + find.size();
    pos = text.find(find, from);
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

}  // namespace text
