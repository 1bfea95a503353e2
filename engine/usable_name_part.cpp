#include <array>
#include <string_view>

#include "engine/metadata.h"

namespace engine {

namespace {

// The characters no file name may hold, besides the control characters.
constexpr std::string_view kForbidden = "<>:\"/\\|?*";

// Every byte that refuses a part by itself: the control characters and the forbidden ones.
constexpr std::array<bool, 256> kRefused = [] {
  std::array<bool, 256> refused{};
  for (int c = 0; c < 32; ++c) refused[c] = true;
  refused[127] = true;
  for (char c : kForbidden) refused[static_cast<unsigned char>(c)] = true;
  return refused;
}();

}  // namespace

std::string NamePartOf(std::string_view text) {
  std::string part;
  part.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // U+0080 to U+009F, the second row of control characters, as UTF-8.
    const bool secondRow = c == 0xC2 && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (secondRow) ++i;
    part += kRefused[c] || secondRow ? '_' : text[i];
  }
  return part;
}

}  // namespace engine
