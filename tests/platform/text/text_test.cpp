#include <string>

#include <gtest/gtest.h>
#include "platform/text/case_map.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace text {
namespace {

struct CountCase {
  std::string text;
  std::size_t count;
  std::size_t cut;
  std::string left;
  bool valid;
};

TEST(Utf8Test, CountsAndCutsWholeCharactersAndTakesStrayBytesAsOneEach) {
  const CountCase cases[] = {
      {"", 0, 3, "", true},
      {"abcdef", 6, 3, "abc", true},
      {"\xC3\xA9t\xC3\xA9", 3, 2, "\xC3\xA9t", true},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\xB7", 3, 2, "\xC3\xA4\xE2\x82\xAC",
       true},  // 2, 3 and 4 bytes
      {"\xE2\x82\xAC\xF0\x9F\x98\x80x", 3, 2, "\xE2\x82\xAC\xF0\x9F\x98\x80", true},
      {"\xC3", 1, 1, "\xC3", false},  // cut sequence
      {"\x80"
       "a\xC3",
       3, 2,
       "\x80"
       "a",
       false},  // stray continuation byte, then a cut sequence
      {"\xE2\x82"
       "b",
       3, 1, "\xE2", false},                          // sequence cut by an ASCII byte
      {"\xC0\xAF", 2, 1, "\xC0", false},              // overlong "/"
      {"\xE0\x80\x80", 3, 1, "\xE0", false},          // overlong NUL
      {"\xED\xA0\x80", 3, 1, "\xED", false},          // a surrogate is no character
      {"\xF4\x90\x80\x80", 4, 2, "\xF4\x90", false},  // above U+10FFFF
      {"a\xFFz", 3, 2, "a\xFF", false},
      {std::string("a\0b", 3), 3, 2, std::string("a\0", 2), true},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CharCount(c.text), c.count);
    EXPECT_EQ(LeftChars(c.text, c.cut), c.left);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
  }
}

TEST(Utf8Test, EncodesWhatItDecodesAndGivesAStrayByteItsOwnValue) {
  for (char32_t cp : {U'a', U'\u00E4', U'\u07FF', U'\u0800', U'\u20AC', U'\uFFFD', U'\U00010000',
                      U'\U0001F4F7', U'\U0010FFFF'}) {
    const std::string text = EncodeUtf8(cp);
    const DecodedChar c = DecodeAt(text, 0);
    EXPECT_TRUE(c.valid) << text;
    EXPECT_EQ(c.codePoint, cp);
    EXPECT_EQ(c.length, text.size());
    EXPECT_TRUE(IsValidUtf8(text));
  }
  const DecodedChar stray = DecodeAt(
      "\xFF"
      "a",
      0);
  EXPECT_FALSE(stray.valid);
  EXPECT_EQ(stray.codePoint, 0xFFu);
  EXPECT_EQ(stray.length, 1u);
  EXPECT_FALSE(IsValidUtf8("ok\xC3"));
}

TEST(CaseMapTest, MapsLettersOfEachScriptBothWays) {
  const struct {
    char32_t upper, lower;
  } pairs[] = {
      {U'A', U'a'},           {U'\u00C9', U'\u00E9'}, {U'\u00DE', U'\u00FE'},
      {U'\u0178', U'\u00FF'}, {U'\u0100', U'\u0101'}, {U'\u0139', U'\u013A'},
      {U'\u017D', U'\u017E'}, {U'\u01CD', U'\u01CE'}, {U'\u0218', U'\u0219'},
      {U'\u1E94', U'\u1E95'}, {U'\u1EF8', U'\u1EF9'}, {U'\u0386', U'\u03AC'},
      {U'\u038F', U'\u03CE'}, {U'\u0391', U'\u03B1'}, {U'\u03A3', U'\u03C3'},
      {U'\u03E2', U'\u03E3'}, {U'\u0401', U'\u0451'}, {U'\u0416', U'\u0436'},
      {U'\u0462', U'\u0463'}, {U'\u04C1', U'\u04C2'}, {U'\u04D0', U'\u04D1'},
      {U'\u0531', U'\u0561'}, {U'\uFF21', U'\uFF41'}, {U'\uFF3A', U'\uFF5A'},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(ToLowerCodePoint(p.upper), p.lower) << std::hex << static_cast<unsigned>(p.upper);
    EXPECT_EQ(ToUpperCodePoint(p.lower), p.upper) << std::hex << static_cast<unsigned>(p.lower);
    EXPECT_EQ(ToLowerCodePoint(p.lower), p.lower) << std::hex << static_cast<unsigned>(p.lower);
    EXPECT_EQ(ToUpperCodePoint(p.upper), p.upper) << std::hex << static_cast<unsigned>(p.upper);
  }
  // No single letter stands for "SS", and signs, digits and other scripts stay as they are.
  for (char32_t c : {U'\u00DF', U'\u00D7', U'\u00F7', U'1', U'_', U'\u0130', U'\u0131', U'\u4E2D',
                     U'\U0001F4F7'}) {
    EXPECT_EQ(ToUpperCodePoint(c), c) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(ToLowerCodePoint(c), c) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(ToUpperCodePoint(U'\u03C2'), U'\u03A3');  // final sigma
}

TEST(CaseMapTest, FoldedCodePointsAreEqualExactlyWhenTheirUpperCasesAre) {
  for (char32_t c = 0; c < 0x20000; ++c) {
    const char32_t folded = FoldCodePoint(c);
    ASSERT_EQ(ToUpperCodePoint(folded), ToUpperCodePoint(c))
        << std::hex << static_cast<unsigned>(c);
  }
}

struct TextCase {
  std::string text;
  std::string result;
};

TEST(CaseMapTest, FoldsLettersOfEveryScriptAndKeepsForeignBytes) {
  const TextCase cases[] = {
      {"IMG_0001.JPG", "img_0001.jpg"},
      {"ÄÖÜ ÀÉÎ Ÿ", "äöü àéî ÿ"},
      {"ĀĂĄ ŁŃ Ž", "āăą łń ž"},
      {"ΑΘΗΝΑ Ά", "αθηνα ά"},
      {"\xCE\xA3\xCE\xB1", "\xCF\x83\xCE\xB1"},  // Greek capital sigma
      {"ς Σ σ", "σ σ σ"},                        // the final sigma compares as a sigma
      {"МОСКВА ЁЖ", "москва ёж"},
      {"ＡＢＣ", "ａｂｃ"},
      {"ß×÷", "ß×÷"},
      {"caf\xC9.jpg", "caf\xC9.jpg"},  // a Windows-1252 byte, not UTF-8
      {"A\xFF"
       "B",
       "a\xFF"
       "b"},
      {"A\xC3", "a\xC3"},                  // a cut sequence is never split further
      {"\xE0\x80\x80Q", "\xE0\x80\x80q"},  // an overlong form stays as it is
      {"\xF0\x9F\x93\xB7X", "\xF0\x9F\x93\xB7x"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(FoldCase(c.text), c.result) << c.text;
}

TEST(CodepageTest, WholeFieldIsKeptWhenValidElseReadAsWindows1252) {
  const TextCase cases[] = {
      {"Mot\xC3\xB6rhead", "Mot\xC3\xB6rhead"},
      {"Mot\xF6rhead", "Mot\xC3\xB6rhead"},
      {"\x80\x81", "\xE2\x82\xAC\xC2\x81"},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // no surrogates
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      // One stray byte makes the whole field Windows-1252, its UTF-8 look-alikes too.
      {"\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Utf8OrWindows1252(c.text), c.result) << c.text;
}

TEST(CodepageTest, MixedTextKeepsEachUtf8SequenceAndReadsOtherBytesAsWindows1252) {
  const TextCase cases[] = {
      {"plain ascii", "plain ascii"},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\xA6", "\xC2\xA6"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"\x9F\xFF", "\xC5\xB8\xC3\xBF"},
      {"\xC0\x80", "\xC3\x80\xE2\x82\xAC"},                              // overlong NUL
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                  // surrogate
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // past U+10FFFF
      {"a\xC3", "a\xC3\x83"},                                            // cut by the end
      {"\xE2\x82"
       "b",
       "\xC3\xA2\xE2\x80\x9A"
       "b"},  // cut by an ASCII byte
      {"\xC3\xA9\xE9", "\xC3\xA9\xC3\xA9"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Utf8WithWindows1252Bytes(c.text), c.result) << c.text;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_TRUE(IsValidUtf8(Utf8WithWindows1252Bytes(one))) << byte;
    EXPECT_EQ(Utf8WithWindows1252Bytes(one), Utf8OrWindows1252(one)) << byte;
  }
}

}  // namespace
}  // namespace text
