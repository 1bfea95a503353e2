#include "platform/controls/controls.h"
#include "platform/text/utf8.h"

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
    const text::DecodedChar c = text::DecodeAt(text, pos);
    pos += c.length;
    // A typed line break is one key, whether the text writes it "\r\n" or alone.
    if (c.codePoint == '\n' && pos > 1 && text[pos - 2] == '\r') continue;
    // A byte that is not UTF-8 is taken as the Latin-1 character of that value.
    UserKeyPress(static_cast<int>(c.codePoint));
  }
}

void TextBox::UserKeyPress(int keyAscii) {
  if (!AcceptsInput()) return;
  if (KeyPress) KeyPress(keyAscii);
  if (keyAscii == 0 || locked_) return;
  if (keyAscii == kBackspace) {
    if (text_.empty()) return;
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text_.size(); pos += text::CharBytes(text_, pos)) last = pos;
    SetText(text_.substr(0, last));
    return;
  }
  const bool newline = keyAscii == '\r' || keyAscii == '\n';
  if (keyAscii < 32 && !(newline && multiLine_)) return;
  if (keyAscii > 0x10FFFF || (keyAscii >= 0xD800 && keyAscii <= 0xDFFF)) return;
  const std::string typed =
      newline ? std::string("\r\n") : text::EncodeUtf8(static_cast<char32_t>(keyAscii));
  if (maxLength_ > 0 && text::CharCount(text_) >= static_cast<std::size_t>(maxLength_)) return;
  SetText(text_ + typed);
}

}  // namespace vb
