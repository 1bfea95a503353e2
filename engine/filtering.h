// The filtering rules: the text replacement and smart casing set up in the settings window.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_fwd.h"

namespace engine {

// Every word begins with a capital, every other letter is small. Only the blank and the
// control characters NUL, tab, LF, VT, FF and CR separate words. UTF-8 aware: non-ASCII letters
// are cased too and a character is never split.
std::string ProperCase(std::string_view text);
// Lower case of a UTF-8 text, non-ASCII letters included.
std::string LowerCase(std::string_view text);

// Applies the replacement (decoding "¦" to blanks in the options record first) and then smart
// casing to WorkName, as the options ask.
void ApplyFilteringRules(Engine& e);

}  // namespace engine
