// Replays the journal fuzzer's corpus: every input it kept stays a test of the sanitizer build. A
// journal that reads writes back to bytes that read the same; the seeds named for damage never
// read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/rename_journal.h"
#include "tests/test_data.h"

namespace engine {
namespace {

TEST(JournalCorpusTest, EveryKeptInputReadsWholeOrNotAtAllAndRoundTrips) {
  const std::filesystem::path folder = corvane_test::DataFolder() / "fuzz" / "journal";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    Journal journal;
    const bool read = DecodeJournal(corvane_test::ReadAll(entry.path()), journal);
    if (name == "cut" || name == "altered") {
      EXPECT_FALSE(read);
      continue;
    }
    // The fuzzer names what it keeps by the input's SHA-1; the seeds made by hand are whole.
    if (name.size() != 40) {
      EXPECT_TRUE(read) << "a named seed is a whole journal";
    }
    if (!read) continue;
    const std::string written = EncodeJournal(journal);
    Journal again;
    ASSERT_TRUE(DecodeJournal(written, again));
    EXPECT_EQ(EncodeJournal(again), written);
  }
}

}  // namespace
}  // namespace engine
