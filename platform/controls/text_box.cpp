#include "platform/controls/controls.h"
#include "platform/controls/utf8_text.h"

namespace vb {

namespace {

constexpr int kBackspace = 8;

}  // namespace

void TextBox::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Fire(Change);
  Notify(Aspect::Text);
}

void TextBox::UserType(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t n = detail::CharBytes(text, pos);
    const long cp = detail::DecodeAt(text, pos);
    // A typed line break is one key, whether the text writes it "\r\n" or alone.
    if (cp == '\n' && pos > 0 && text[pos - 1] == '\r') {
      pos += n;
      continue;
    }
    // A byte that is not UTF-8 is taken as the Latin-1 character of that value.
    UserKeyPress(cp < 0 ? static_cast<unsigned char>(text[pos]) : static_cast<int>(cp));
    pos += n;
  }
}

void TextBox::UserKeyPress(int keyAscii) {
  if (!AcceptsInput()) return;
  if (KeyPress) KeyPress(keyAscii);
  if (keyAscii == 0 || locked_) return;
  if (keyAscii == kBackspace) {
    if (text_.empty()) return;
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text_.size(); pos += detail::CharBytes(text_, pos)) last = pos;
    SetText(text_.substr(0, last));
    return;
  }
  const bool newline = keyAscii == '\r' || keyAscii == '\n';
  if (keyAscii < 32 && !(newline && multiLine_)) return;
  if (keyAscii > 0x10FFFF || (keyAscii >= 0xD800 && keyAscii <= 0xDFFF)) return;
  const std::string typed =
      newline ? std::string("\r\n") : detail::EncodeUtf8(static_cast<char32_t>(keyAscii));
  if (maxLength_ > 0 && detail::CharCount(text_) >= static_cast<std::size_t>(maxLength_)) return;
  SetText(text_ + typed);
}

}  // namespace vb
