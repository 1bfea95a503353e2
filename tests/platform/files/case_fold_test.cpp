#include <string>

#include "platform/files/files_internal.h"
#include "tests/platform/files/sandbox.h"

namespace {

using win::detail::FoldCase;
using win::detail::WildcardMatcher;

TEST(CaseFoldTest, LowersLettersOfEveryScriptAndKeepsForeignBytes) {
  const struct {
    std::string text;
    std::string folded;
  } cases[] = {
      {"IMG_0001.JPG", "img_0001.jpg"},
      {"ÄÖÜ ÀÉÎ Ÿ", "äöü àéî ÿ"},
      {"ĀĂĄ ŁŃ Ž", "āăą łń ž"},
      {"ΑΘΗΝΑ Ά", "αθηνα ά"},
      {"МОСКВА ЁЖ", "москва ёж"},
      {"ＡＢＣ", "ａｂｃ"},
      {"ß×÷", "ß×÷"},
      {"caf\xC9.jpg", "caf\xC9.jpg"},      // a Windows-1252 byte, not UTF-8
      {"A\xC3", "a\xC3"},                  // a cut sequence is never split further
      {"\xE0\x80\x80Q", "\xE0\x80\x80q"},  // an overlong form stays as it is
      {"\xF0\x9F\x93\xB7X", "\xF0\x9F\x93\xB7x"},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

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
