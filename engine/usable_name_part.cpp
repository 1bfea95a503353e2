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

bool UsableNamePart(std::string_view part) {
  if (part.find("..") != std::string_view::npos) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const auto c = static_cast<unsigned char>(part[i]);
    if (kRefused[c]) return false;
    // U+0080 to U+009F, the second row of control characters, as UTF-8.
    if (c == 0xC2 && i + 1 < part.size()) {
      const auto next = static_cast<unsigned char>(part[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return false;
    }
  }
  return true;
}

}  // namespace engine
