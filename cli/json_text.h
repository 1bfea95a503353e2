// Texts in JSON.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// `text` as a quoted JSON string. A byte that is not part of valid UTF-8 becomes U+FFFD, since
// JSON holds Unicode text only.
std::string JsonString(std::string_view text);

// The bytes in base64 (RFC 4648, with padding).
std::string Base64(std::string_view bytes);

// The member `"key": "name"` of a host name; for a name that is not valid UTF-8, whose string
// cannot hold it, followed by `"keyBytes": "..."` with its exact bytes in base64.
std::string JsonNameMembers(std::string_view key, std::string_view name);

}  // namespace cli
