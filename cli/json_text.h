// Texts in JSON.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// `text` as a quoted JSON string. A byte that is not part of valid UTF-8 becomes U+FFFD, since
// JSON holds Unicode text only.
std::string JsonString(std::string_view text);

}  // namespace cli
