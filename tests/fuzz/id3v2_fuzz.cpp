// libFuzzer target of the ID3v2 fallback: any bytes as a whole MP3 file, and as the body of one
// text frame, whose text must be TagLib's however it is converted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/mp3tag/id3v2.h"
#include "platform/mp3tag/id3v2_text.h"
#include "platform/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const win::Id3v2Fields tag = win::ParseId3v2(bytes);
  // Each field stays within an ID3v1 field's 30 characters, and is UTF-8.
  for (const std::string* field : {&tag.title, &tag.artist, &tag.album}) {
    if (text::CharCount(*field) > win::kId3v1FieldChars) std::abort();
    if (!text::IsValidUtf8(*field)) std::abort();
  }
  if (tag.present && size < 10) std::abort();
  if (win::Id3v2FrameText(bytes) != win::Id3v2FrameTextByTagLib(bytes)) std::abort();
  return 0;
}
