#include "platform/controls/utf8_text.h"

#include <gtest/gtest.h>

namespace vb::detail {
namespace {

TEST(Utf8TextTest, CountsCharactersAndTakesStrayBytesAsOneEach) {
  const struct {
    std::string text;
    std::size_t count;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\xB7", 3},  // two, three and four bytes
      {"\xC3", 1},                                  // cut sequence
      {"\xC0\xAF", 2},                              // overlong "/"
      {"\xED\xA0\x80", 3},                          // a surrogate is no character
      {"\xF4\x90\x80\x80", 4},                      // above U+10FFFF
      {"a\xFFz", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(CharCount(c.text), c.count) << c.text;
}

TEST(Utf8TextTest, FoldsLettersOfEveryScriptAndKeepsStrayBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"ABC.JPG", "abc.jpg"},
      {"\xC3\x84rger", "\xC3\xA4rger"},          // Ä
      {"\xCE\xA3\xCE\xB1", "\xCF\x83\xCE\xB1"},  // Greek capital sigma
      {"\xD0\x96", "\xD0\xB6"},                  // Cyrillic Zhe
      {"A\xFF"
       "B",
       "a\xFF"
       "b"},
      {"\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7"},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(FoldCase(text), folded) << text;
}

TEST(Utf8TextTest, EncodesWhatItDecodes) {
  for (char32_t cp : {U'a', U'\u00E4', U'\u20AC', U'\U0001F4F7'}) {
    const std::string text = EncodeUtf8(cp);
    EXPECT_EQ(DecodeAt(text, 0), static_cast<long>(cp));
    EXPECT_EQ(CharBytes(text, 0), text.size());
  }
  EXPECT_EQ(DecodeAt("\xFF", 0), -1);
}

}  // namespace
}  // namespace vb::detail
