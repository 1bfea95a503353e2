#include "platform/inet/answer_text.h"

#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace win {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the sequence that a UTF-8 lead byte starts (0 for a byte that starts none).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 0;
  if (lead >= 0xC2) return 2;
  return 0;
}

std::string_view WithoutUnfinishedEnd(std::string_view body) {
  // A sequence is at most 4 bytes long, so its lead lies within the last 3 bytes.
  const std::size_t scan = body.size() < 3 ? body.size() : 3;
  for (std::size_t back = 1; back <= scan; ++back) {
    const auto byte = static_cast<unsigned char>(body[body.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t needed = SequenceLength(byte);
    return needed > back ? body.substr(0, body.size() - back) : body;
  }
  return body;
}

}  // namespace

std::string AnswerText(std::string_view body, bool cut) {
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  if (cut) body = WithoutUnfinishedEnd(body);
  return text::Utf8OrWindows1252(body);
}

}  // namespace win
