#include "platform/text/replace_all.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceAll, ScansOnceWithoutRescanning) {
  const struct {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"banana", "a", "aa", "baanaanaa"},
      {"img001.jpg", "Img", "Pic", "img001.jpg"},
      {"my photo 1", " ", "", "myphoto1"},
      {"aaaa", "aa", "a", "aa"},
      {"abc", "", "x", "abc"},
      {"\xC2\xA6x\xC2\xA6", "\xC2\xA6", " ", " x "},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    text::ReplaceAll(text, c.find, c.replacement);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

}  // namespace
