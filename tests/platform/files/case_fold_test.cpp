#include <string>

#include <gtest/gtest.h>
#include "platform/files/files_internal.h"

namespace {

using win::detail::FoldCase;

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

}  // namespace
