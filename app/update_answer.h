// The update server's answer as the update-check window holds and shows it. The answer is
// outside input: it is counted in characters, and no control character of it reaches a label.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// The width of ServerVersionText: a product-and-version text of 12 characters directly followed
// by a release text of 13.
inline constexpr std::size_t kServerVersionWidth = 25;
inline constexpr std::size_t kServerTitleWidth = 12;
inline constexpr std::size_t kServerReleaseWidth = 13;

// The answer cut or padded with blanks to kServerVersionWidth characters. A control or
// direction-changing character counts as one character and reads as U+FFFD, as does a byte that
// is not UTF-8.
std::string ServerVersionField(std::string_view answer);

// The field shown: its first 12 characters, a blank, its last 13.
std::string ServerDisplayText(std::string_view field);

}  // namespace app
