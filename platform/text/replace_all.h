// Plain text replacement for every layer: names, option texts and the texts of a listing.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Replaces every occurrence of `find` in `text` by `replacement`, scanning once from the start;
// replaced text is not scanned again. Exact comparison; an empty `find` changes nothing.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

}  // namespace text
