#include "app/update_answer.h"

#include "platform/text/utf8.h"

namespace app {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Characters that would steer a label instead of being read in it: the C0 and C1 controls, and
// the marks, embeddings, overrides and isolates that reorder the text around them.
bool Steers(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string ServerVersionField(std::string_view answer) {
  std::string field;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < answer.size() && count < kServerVersionWidth; ++count) {
    const text::DecodedChar c = text::DecodeAt(answer, pos);
    if (!c.valid || Steers(c.codePoint)) {
      text::AppendUtf8(field, kReplacement);
    } else {
      field.append(answer.substr(pos, c.length));
    }
    pos += c.length;
  }
  field.append(kServerVersionWidth - count, ' ');
  return field;
}

std::string ServerDisplayText(std::string_view field) {
  const std::string_view title = text::LeftChars(field, kServerTitleWidth);
  std::string_view rest = field.substr(title.size());
  const std::size_t restChars = text::CharCount(rest);
  for (std::size_t skip = restChars > kServerReleaseWidth ? restChars - kServerReleaseWidth : 0;
       skip > 0; --skip) {
    rest.remove_prefix(text::CharBytes(rest, 0));
  }
  return std::string(title) + " " + std::string(rest);
}

}  // namespace app
