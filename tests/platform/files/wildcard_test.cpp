#include <gtest/gtest.h>

#include "platform/files/files_internal.h"

namespace {

using win::detail::WildcardMatcher;

TEST(WildcardTest, MatchesAsDirDoes) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "a.jpg", true},
      {"*.*", "noext", true},
      {"*", ".hidden", true},
      {"*.jpg", "A.JPG", true},
      {"*.jpg", "a.jpeg", false},
      {"*.jp?", "b.jpe", true},
      {"?.jpg", "ab.jpg", false},
      {"?.jpg", "é.jpg", true},
      {"IMG*1.*", "img_0001.jpg", true},
      {"*.", "noext", true},
      {"*.", "a.jpg", false},
      {"a.*", "a", true},
      {"a.*", "ab", false},
      {"photo.jpg", "PHOTO.JPG", true},
      {"photo.jpg.", "photo.jpg", true},
      {"photo.jpg", "photo.jpgx", false},
      {"*a*b*", "xxaYYbzz", true},
      {"*a*b*", "xxbYYazz", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatcher(c.pattern).Matches(c.name), c.matches) << c.pattern << " " << c.name;
  }
}

}  // namespace
