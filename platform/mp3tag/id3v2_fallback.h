// The tag control's fallback for a file without an ID3v1 tag: its ID3v2 tag, read by the ID3v2
// reader library (libcorvane_id3v2.so, which brings TagLib), loaded the first time a file needs
// it, so that names from ID3v1 tags alone never load TagLib.
#pragma once

#include "platform/mp3tag/id3v2.h"

namespace win {

// ReadId3v2 (id3v2.h) through the reader library; `present` false when the library cannot be
// loaded (the file then has no tag, as a file that cannot be read).
Id3v2Fields ReadId3v2Fallback(const Id3v2Source& source);

// The reader library's entry: ReadId3v2 under a name that the loader can look up.
using Id3v2Reader = void (*)(const Id3v2Source& source, Id3v2Fields& fields);
constexpr const char* kId3v2ReaderLibrary = "libcorvane_id3v2.so";
constexpr const char* kId3v2ReaderSymbol = "CorvaneReadId3v2";

}  // namespace win
