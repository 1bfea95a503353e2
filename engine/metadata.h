// The metadata name parts of a master-name composition: the picture's date and the MP3 song
// name. Each may change WorkName for the entry at FilePos; a failure leaves it as it was.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_fwd.h"

namespace engine {

// Once before a pass composes its names: takes what stays the same for the whole pass (exif.ini
// as it is now), so that an edit made between two passes counts from the next one.
void StartMetadataPass(Engine& e);
void AddExifDate(Engine& e);
void AddSongTagName(Engine& e);
// The song name of the MP3 file at `fullPath` from its ID3v1 tag, read late-bound through the
// main window's tag control; sets or clears SongNameOnly.
void ComposeSongTagName(Engine& e, const std::string& fullPath);

// A text read from a file (a date, a tag field) or the separator set beside it, as a part of a
// name: each character that no name may hold (\ / : * ? " < > | and the control characters)
// becomes "_". What the text says is never a path.
std::string NamePartOf(std::string_view text);

}  // namespace engine
