// A text frame's text is converted without TagLib where that is plain, and must then be exactly
// what TagLib's strings give: both ways over the texts that sit at the edges of the plain ones,
// over many generated bodies, and over every seed of the ID3v2 fuzz corpus read as a body.
#include "platform/mp3tag/id3v2_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    out += digits[uint8_t(c) >> 4];
    out += digits[uint8_t(c) & 0x0F];
    out += ' ';
  }
  return out;
}

void ExpectAsTagLib(std::string_view body) {
  EXPECT_EQ(win::Id3v2FrameText(body), win::Id3v2FrameTextByTagLib(body)) << Hex(body);
}

TEST(Id3v2FrameText, TextsAtTheEdgesOfThePlainOnesReadAsTagLibReadsThem) {
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"empty", ""s},
      {"encoding only", "\x03"s},
      {"Latin-1", "\0Caf\xE9 \x80\x9F\xA0\xFF"s},
      {"Latin-1 values", "\0One\0\0Two\0\0"s},
      {"UTF-8 of two and three bytes", "\x03\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD"s},
      {"UTF-8 of four bytes", "\x03\xF0\x9F\x8E\xB5 song"s},
      {"UTF-8 overlong", "\x03\xC0\xAF\xE0\x80\xAF"s},
      {"UTF-8 surrogate",
       "\x03"
       "a\xED\xA0\x80"
       "b"s},
      {"UTF-8 stray continuation",
       "\x03"
       "a\x80"
       "b"s},
      {"UTF-8 cut sequence",
       "\x03"
       "ab\xE2\x82"s},
      {"UTF-8 beyond U+10FFFF", "\x03\xF4\x90\x80\x80"s},
      {"UTF-8 U+FFFE and U+FFFF", "\x03\xEF\xBF\xBE\xEF\xBF\xBF"s},
      {"UTF-8 U+FDD0", "\x03\xEF\xB7\x90"s},
      {"UTF-8 byte-order mark",
       "\x03\xEF\xBB\xBF"
       "Title"s},
      {"UTF-8 values",
       "\x03"
       "A\0\0B\0"s},
      {"UTF-16 big-endian mark", "\x01\xFE\xFF\0M\0\xF6\x20\xAC"s},
      {"UTF-16 little-endian mark", "\x01\xFF\xFEM\0\xF6\0\xAC\x20"s},
      {"UTF-16 mark only", "\x01\xFF\xFE"s},
      {"UTF-16 without its mark", "\x01O\0n\0e\0"s},
      {"UTF-16 one byte", "\x01X"s},
      {"UTF-16 odd length", "\x01\xFF\xFEO\0n"s},
      {"UTF-16 later value without its mark", "\x01\xFF\xFEO\0\0\0T\0w\0o\0"s},
      {"UTF-16 later value with the other mark", "\x01\xFF\xFEO\0\0\0\xFE\xFF\0T"s},
      {"UTF-16 empty first value", "\x01\0\0\xFF\xFEO\0"s},
      {"UTF-16 mark in the middle", "\x01\xFF\xFEO\0\xFF\xFEn\0"s},
      {"UTF-16 surrogate pair", "\x01\xFF\xFE\x3C\xD8\xB5\xDF"s},
      {"UTF-16 lone high surrogate",
       "\x01\xFF\xFE\x3C\xD8"
       "a\0"s},
      {"UTF-16 lone low surrogate", "\x02\xDF\xB5\0a"s},
      {"UTF-16 U+FFFE and U+FFFF", "\x02\xFF\xFE\xFF\xFF"s},
      {"UTF-16 big-endian", "\x02\0B\0i\0g\0\0\0x"s},
      {"UTF-16 big-endian with a mark", "\x02\xFE\xFF\0B"s},
      {"UTF-16 little-endian", "\x04L\0i\0t\0"s},
      {"UTF-16 little-endian with a mark", "\x04\xFF\xFEL\0"s},
      {"UTF-16 zero on no boundary",
       "\x04"
       "a\0\0b\0c"s},
      {"an encoding that does not exist", "\x05\0A\0B"s},
      {"the last encoding byte",
       "\xFF"
       "AB\0CD"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectAsTagLib(c.body);
  }
}

// Bodies made of the bytes that decide the readings (zeros, marks, surrogates, lead and
// continuation bytes) more often than chance would pick them.
TEST(Id3v2FrameText, GeneratedBodiesReadAsTagLibReadsThem) {
  const std::string telling =
      "\0\0\0\xFE\xFF\xD8\xDB\xDC\xDF\xC2\xC3\xDF\xE0\xE2\xED\xEF\xF0\xF4\x80\xBF\xA0\x9F"s;
  std::mt19937 random(20261224);
  for (int n = 0; n < 200000; ++n) {
    std::string body(1, char(random() % 6));
    if (n % 97 == 0) body[0] = char(random() % 256);
    const std::size_t length = random() % 24;
    for (std::size_t i = 0; i < length; ++i) {
      const unsigned pick = random() % 4;
      if (pick == 0)
        body += telling[random() % telling.size()];
      else if (pick == 1)
        body += char('A' + random() % 26);
      else
        body += char(random() % 256);
    }
    ExpectAsTagLib(body);
    if (HasFailure()) return;  // one body is enough to tell what differs
  }
}

TEST(Id3v2FrameText, EverySeedOfTheCorpusReadAsABodyReadsAsTagLibReadsIt) {
  const char* data = std::getenv("CORVANE_TEST_DATA");
  const auto folder = std::filesystem::path(data ? data : "tests/data") / "fuzz" / "id3v2";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Each place in the seed starts a body, as long as a frame's text commonly is.
    for (std::size_t from = 0; from < bytes.size(); ++from) {
      ExpectAsTagLib(std::string_view(bytes).substr(from, 256));
    }
  }
}

}  // namespace
