// libFuzzer target of the journal reader: any bytes as the journal found at start-up. A journal
// that is read must write back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/rename_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::Journal journal;
  if (!engine::DecodeJournal(bytes, journal)) return 0;
  const std::string written = engine::EncodeJournal(journal);
  engine::Journal again;
  if (!engine::DecodeJournal(written, again) || engine::EncodeJournal(again) != written)
    std::abort();
  return 0;
}
