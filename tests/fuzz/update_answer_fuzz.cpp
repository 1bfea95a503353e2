// libFuzzer target of the update server's answer: any bytes as the body, decoded as the transfer
// control decodes it, cut or padded into ServerVersionText, shown and compared as the window does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/update_answer.h"
#include "platform/inet/answer_text.h"
#include "platform/text/utf8.h"

namespace {

bool HasControl(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const text::DecodedChar c = text::DecodeAt(text, pos);
    if (c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint <= 0x9F)) return true;
    pos += c.length;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says whether the body was cut at the control's limit.
  const bool cut = (data[0] & 1) != 0;
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string answer = win::AnswerText(body, cut);
  if (!text::IsValidUtf8(answer)) std::abort();
  const std::string field = app::ServerVersionField(answer);
  if (!text::IsValidUtf8(field) || text::CharCount(field) != app::kServerVersionWidth) std::abort();
  if (HasControl(field)) std::abort();
  const std::string shown = app::ServerDisplayText(field);
  if (text::CharCount(shown) != app::kServerVersionWidth + 1) std::abort();
  // Only an answer that begins with the installed texts themselves can equal them.
  const bool same = shown == "Corvane v5.5 rel.Nov-22-06";
  if (same != answer.starts_with("Corvane v5.5rel.Nov-22-06")) std::abort();
  return 0;
}
