// The ID3v2 reader library's one entry for the tag control's loader (id3v2_fallback.h).
#include "platform/mp3tag/id3v2.h"
#include "platform/mp3tag/id3v2_fallback.h"

extern "C" __attribute__((visibility("default"))) void CorvaneReadId3v2(
    const win::Id3v2Source& source, win::Id3v2Fields& fields) {
  fields = win::ReadId3v2(source);
}

namespace {
// The entry keeps the loader's type: a change of either fails here, not at run time.
[[maybe_unused]] constexpr win::Id3v2Reader kEntry = &CorvaneReadId3v2;
}  // namespace
