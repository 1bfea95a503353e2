// Replays the fuzz corpus of the profile parser through the read and write cores, so that every
// file that once troubled the parser stays a test in the sanitizer build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/profile/profile.h"

namespace fs = std::filesystem;

namespace {

fs::path CorpusFolder() {
  const char* data = std::getenv("CORVANE_TEST_DATA");
  return fs::path(data ? data : "tests/data") / "fuzz" / "profile";
}

TEST(ProfileCorpusReplay, EveryFileParsesWithinBounds) {
  fs::path folder = CorpusFolder();
  if (!fs::is_directory(folder)) GTEST_FAIL() << "corpus folder missing: " << folder;
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(entry.path().string());
    for (const std::string& section : win::ProfileSectionNames(text)) {
      for (const std::string& key : win::ProfileKeyNames(text, section)) {
        bool found = false;
        std::string value = win::ProfileValueFromText(text, section, key, "", 300, &found);
        EXPECT_TRUE(found) << section << " / " << key;
        EXPECT_LT(value.size(), 300u);
      }
    }
    std::string edited = text;
    if (win::EditProfileText(edited, "Settings", "DoBackup:", "Yes")) {
      EXPECT_EQ(win::ProfileValueFromText(edited, "Settings", "DoBackup:", "", 300), "Yes");
    }
    ++files;
  }
  EXPECT_GT(files, 0u);
}

}  // namespace
