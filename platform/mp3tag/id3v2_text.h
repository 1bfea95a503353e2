// The text of an ID3v2 text frame, in UTF-8, exactly as TagLib's frame reader gives it. The
// common texts (Latin-1, well-formed UTF-8 and UTF-16 of the Basic Multilingual Plane) are
// converted here without TagLib's string objects; anything else is handed to TagLib, so the
// text is TagLib's in every case.
#pragma once

#include <string>
#include <string_view>

namespace win {

// `body` is the frame's body: its encoding byte, then one or more values.
std::string Id3v2FrameText(std::string_view body);
// The same, always through TagLib's strings: what Id3v2FrameText must equal.
std::string Id3v2FrameTextByTagLib(std::string_view body);

}  // namespace win
