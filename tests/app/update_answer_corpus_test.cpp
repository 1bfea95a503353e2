// Replays the update answer fuzzer's corpus with the fuzzer's own rules: whatever the server sent,
// the field is the width of the installed texts, valid UTF-8 without control characters, and only
// an answer that begins with the installed texts equals them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/update_answer.h"
#include "platform/inet/answer_text.h"
#include "platform/text/utf8.h"
#include "tests/test_data.h"

namespace {

TEST(UpdateAnswerCorpusTest, EveryKeptInputGivesAFieldOfTheInstalledWidth) {
  const std::filesystem::path folder = corvane_test::DataFolder() / "fuzz" / "update_answer";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = corvane_test::ReadAll(entry.path());
    if (bytes.empty()) continue;
    // The first byte says whether the body was cut at the control's limit, as in the fuzzer.
    const std::string answer = win::AnswerText(std::string_view(bytes).substr(1), bytes[0] & 1);
    EXPECT_TRUE(text::IsValidUtf8(answer));
    const std::string field = app::ServerVersionField(answer);
    EXPECT_TRUE(text::IsValidUtf8(field));
    EXPECT_EQ(text::CharCount(field), app::kServerVersionWidth);
    for (std::size_t at = 0; at < field.size();) {
      const text::DecodedChar c = text::DecodeAt(field, at);
      EXPECT_FALSE(c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint <= 0x9F));
      at += c.length;
    }
    const std::string shown = app::ServerDisplayText(field);
    EXPECT_EQ(text::CharCount(shown), app::kServerVersionWidth + 1);
    EXPECT_EQ(shown == "Corvane v5.5 rel.Nov-22-06",
              answer.starts_with("Corvane v5.5rel.Nov-22-06"));
  }
}

}  // namespace
