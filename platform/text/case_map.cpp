#include "platform/text/case_map.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace text {
namespace {

struct Range {
  char32_t first, last;  // upper-case range
  int delta;             // lower = upper + delta
};

// Blocks where upper and lower case are a fixed distance apart.
constexpr Range kOffsetRanges[] = {
    {0x0041, 0x005A, 0x20}, {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0391, 0x03A1, 0x20},
    {0x03A3, 0x03AB, 0x20}, {0x0388, 0x038A, 0x25}, {0x038E, 0x038F, 0x3F}, {0x0400, 0x040F, 0x50},
    {0x0410, 0x042F, 0x20}, {0x0531, 0x0556, 0x30}, {0xFF21, 0xFF3A, 0x20},
};

struct PairBlock {
  char32_t first, last;  // the upper-case letter sits at even or odd code points as `evenUpper`
  bool evenUpper;
};

// Blocks of alternating upper/lower pairs.
constexpr PairBlock kPairBlocks[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true},  {0x0179, 0x017E, false}, {0x01A0, 0x01A5, true},
    {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},
    {0x0222, 0x0233, true},  {0x03D8, 0x03EF, true},  {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},
    {0x1E00, 0x1E95, true},  {0x1EA0, 0x1EFF, true},
};

struct Single {
  char32_t upper, lower;
};

constexpr Single kSingles[] = {
    {0x0178, 0x00FF},
    {0x0386, 0x03AC},
    {0x038C, 0x03CC},
};

constexpr char32_t kFinalSigma = 0x03C2;

bool IsUpperOfPair(const PairBlock& b, char32_t c) {
  return ((c % 2) == 0) == b.evenUpper;
}

}  // namespace

char32_t ToLowerCodePoint(char32_t c) {
  for (const Range& r : kOffsetRanges)
    if (c >= r.first && c <= r.last) return c + r.delta;
  for (const PairBlock& b : kPairBlocks)
    if (c >= b.first && c <= b.last && IsUpperOfPair(b, c) && c + 1 <= b.last) return c + 1;
  for (const Single& s : kSingles)
    if (c == s.upper) return s.lower;
  return c;
}

char32_t ToUpperCodePoint(char32_t c) {
  if (c == kFinalSigma) return 0x03A3;
  for (const Range& r : kOffsetRanges)
    if (c >= r.first + r.delta && c <= r.last + r.delta) return c - r.delta;
  for (const PairBlock& b : kPairBlocks)
    if (c >= b.first && c <= b.last && !IsUpperOfPair(b, c) && c - 1 >= b.first) return c - 1;
  for (const Single& s : kSingles)
    if (c == s.lower) return s.upper;
  return c;
}

char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  // Windows compares names through an upper-case table; lowering that upper case gives the same
  // equalities (the final sigma meets the other sigma) in the lower-case form users expect.
  return ToLowerCodePoint(ToUpperCodePoint(c));
}

std::string FoldCase(std::string_view text) {
  // Most names are ASCII, folded byte for byte in place.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    }
    return out;
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
      ++pos;
      continue;
    }
    const DecodedChar c = DecodeAt(text, pos);
    if (c.valid) {
      AppendUtf8(out, FoldCodePoint(c.codePoint));
    } else {
      out += text[pos];
    }
    pos += c.length;
  }
  return out;
}

}  // namespace text
