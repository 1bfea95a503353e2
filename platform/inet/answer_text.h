// The bytes of an answer as the control's text: UTF-8 where the whole answer is valid UTF-8,
// otherwise every byte as its Windows-1252 character; a leading UTF-8 byte-order mark is not part
// of the text. The result is always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace win {

// `cut` says the answer was cut at the control's limit, which may have split its last
// character: an unfinished UTF-8 sequence at the very end is then dropped before decoding.
std::string AnswerText(std::string_view body, bool cut);

}  // namespace win
