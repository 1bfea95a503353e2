#include "platform/mp3tag/id3v2_fallback.h"

#include <string>

#include "platform/process/own_library.h"

namespace win {

namespace {

Id3v2Reader LoadReader() {
  std::string error;
  return reinterpret_cast<Id3v2Reader>(
      OwnLibrarySymbol(kId3v2ReaderLibrary, kId3v2ReaderSymbol, error));
}

}  // namespace

Id3v2Fields ReadId3v2Fallback(const Id3v2Source& source) {
  // Loaded once, on the first file that needs it; the library stays for the program's life.
  static const Id3v2Reader reader = LoadReader();
  Id3v2Fields fields;
  if (reader != nullptr) reader(source, fields);
  return fields;
}

}  // namespace win
