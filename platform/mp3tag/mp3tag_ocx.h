// The MP3 tag control PanthersMp3Tag.PanthersMp3TagOCX: a dispatch object whose file-path member
// reads a file's ID3v1 tag and whose other members give the tag's fields. Callers reach it late
// bound, by dispatch identifier, after creating it by programmatic identifier.
#pragma once

#include "platform/com/types.h"

namespace win {

inline constexpr char kMp3TagProgId[] = "PanthersMp3Tag.PanthersMp3TagOCX";
inline constexpr CLSID CLSID_PanthersMp3TagOCX{
    0x5B7E2C41, 0x9D3A, 0x4F6B, {0x8E, 0x21, 0x47, 0xC3, 0x6A, 0x0D, 0x91, 0xF2}};

constexpr DISPID DISPID_MP3_FILEPATH = 0x68030023;  // put, text: the file to read
constexpr DISPID DISPID_MP3_HASTAG = 0x68030022;    // get, truth value
constexpr DISPID DISPID_MP3_ARTIST = 0x68030020;    // get, text
constexpr DISPID DISPID_MP3_ALBUM = 0x6803001f;     // get, text
constexpr DISPID DISPID_MP3_TRACK = 0x6803001d;     // get, number 0 to 255
constexpr DISPID DISPID_MP3_TITLE = 0x68030021;     // get, text
// put/get, truth value: when set, a file without an ID3v1 tag is read for its ID3v2 tag instead.
// Off when the control is created; set it before the file path.
constexpr DISPID DISPID_MP3_ID3V2FALLBACK = 0x68030024;

// Adds the control to the built-in class table (once is enough; repeating does no harm).
void RegisterPanthersMp3TagOCX();

}  // namespace win
