#include "app/utf8_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8TextTest, CountsAndCutsWholeCharacters) {
  struct Case {
    const char* text;
    std::size_t length;
    std::size_t cut;
    const char* left;
  };
  const Case cases[] = {
      {"", 0, 3, ""},
      {"abcdef", 6, 3, "abc"},
      {"\xC3\xA9t\xC3\xA9", 3, 2, "\xC3\xA9t"},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80x", 3, 2, "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      // A stray continuation byte and a cut sequence count as one character each.
      {"\x80"
       "a\xC3",
       3, 2,
       "\x80"
       "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(app::Utf8Length(c.text), c.length);
    EXPECT_EQ(app::Utf8Left(c.text, c.cut), c.left);
  }
}

}  // namespace
