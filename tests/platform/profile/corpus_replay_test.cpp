// Replays the fuzz corpus of the profile parser through the read and write cores, so that every
// file that once troubled the parser stays a test in the sanitizer build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/profile/profile.h"
#include "tests/test_data.h"

namespace fs = std::filesystem;

namespace {

TEST(ProfileCorpusReplay, EveryFileParsesWithinBounds) {
  const fs::path folder = corvane_test::DataFolder() / "fuzz" / "profile";
  if (!fs::is_directory(folder)) GTEST_FAIL() << "corpus folder missing: " << folder;
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string text = corvane_test::ReadAll(entry.path());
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
