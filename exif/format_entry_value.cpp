#include "exif/format_entry_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "exif/value_text.h"
#include "platform/text/codepage.h"

namespace {

constexpr int kAscii = 2, kRational = 5, kUndefined = 7, kSRational = 10;
constexpr int kSByte = 6, kSShort = 8, kSLong = 9;

// Where the value's bytes are: the 4-byte field itself, or `size` bytes at an offset.
struct RawBytes {
  uint64_t position = 0;
  uint64_t length = 0;
};

struct Rational {
  int64_t numerator = 0;
  int64_t denominator = 0;
  double Quotient() const {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
  }
  std::string Text() const { return std::to_string(numerator) + "/" + std::to_string(denominator); }
};

bool ReadRational(const TiffView& view, uint64_t position, bool isSigned, Rational& r) {
  if (isSigned) {
    return view.Signed(position, 4, r.numerator) && view.Signed(position + 4, 4, r.denominator);
  }
  uint64_t n = 0, d = 0;
  if (!view.Unsigned(position, 4, n) || !view.Unsigned(position + 4, 4, d)) return false;
  r = {static_cast<int64_t>(n), static_cast<int64_t>(d)};
  return true;
}

std::string ShortestNumber(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string VersionText(std::string_view raw) {
  const std::string_view first = raw.substr(0, 2);
  const std::string_view last = raw.size() >= 2 ? raw.substr(raw.size() - 2) : raw;
  return ShortestNumber(LeadingNumber(first)) + "." + text::Utf8OrWindows1252(last);
}

std::string PrintableText(std::string_view raw) {
  std::string text;
  for (char c : raw) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 127) text += c;
  }
  return text;
}

// Every function below exists twice: with kText the value's text is built, without it only the
// question whether it could be is answered, through the same reads and the same failures, so
// that the check can never stop where the text would not, nor the other way round.

template <bool kText>
bool Fixed(double value, int decimals, std::string& text) {
  if constexpr (kText) return FormatFixed(value, decimals, text);
  return FixedFits(value);
}

template <bool kText>
bool ComponentsText(std::string_view raw, std::string& text) {
  static constexpr const char* kNames[7] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
  if constexpr (kText) text.clear();
  for (std::size_t i = 0; i < raw.size() && i < 4; ++i) {
    const auto code = static_cast<unsigned char>(raw[i]);
    if (code > 6) return false;
    if constexpr (kText) text += kNames[code];
  }
  return true;
}

// How many of an undefined value's bytes its text looks at: a reader that reads only those asks
// for no byte past the end of the buffer that the text would not show.
uint64_t UndefinedBytesUsed(int32_t tag, uint64_t length) {
  switch (tag) {
    case 37121:
      return std::min<uint64_t>(length, 4);
    case 41728:
    case 41729:
      return std::min<uint64_t>(length, 1);
    default:
      return length;
  }
}

template <bool kText>
bool UndefinedText(int32_t tag, std::string_view raw, std::string& text) {
  switch (tag) {
    case 36864:
    case 40960:
      if constexpr (kText) text = VersionText(raw);
      return true;
    case 37121:
      return ComponentsText<kText>(raw, text);
    case 37500:
      if constexpr (kText) text = PrintableText(raw);
      return true;
    case 41728:
    case 41729:
      if constexpr (kText) {
        text = raw.empty() ? std::string() : std::to_string(static_cast<unsigned char>(raw[0]));
      }
      return true;
    default:
      if constexpr (kText) text = text::Utf8OrWindows1252(raw);
      return true;
  }
}

// Several rational components: each as "0.000", joined by "/". A component whose denominator is 0
// repeats the value before it (the entry's 4-byte field for the first).
template <bool kText>
bool RationalList(const TiffView& view, const RawBytes& raw, const ExifEntry& entry, bool isSigned,
                  std::string& text) {
  double value = entry.Value;
  if constexpr (kText) text.clear();
  for (int32_t k = 0; k < entry.ComponentCount; ++k) {
    Rational r;
    if (!ReadRational(view, raw.position + 8 * static_cast<uint64_t>(k), isSigned, r)) {
      return false;
    }
    if (r.denominator != 0) value = r.Quotient();
    std::string part;
    if (!Fixed<kText>(value, 3, part)) return false;
    if constexpr (kText) {
      if (k > 0) text += "/";
      text += part;
    }
  }
  return true;
}

template <bool kText>
bool InterpretedRational(int32_t tag, double value, std::string& text) {
  switch (tag) {
    case 33434:
      if (value == 0) return false;
      return Fixed<kText>(1 / value, 0, text);
    case 37378:
    case 37381:
      return Fixed<kText>(std::pow(std::sqrt(2.0), value), 1, text);
    case 37377:
      return Fixed<kText>(std::pow(2.0, value), 0, text);
    default:
      return Fixed<kText>(value, 1, text);
  }
}

bool IsInterpreted(int32_t tag, bool isSigned) {
  if (isSigned) return tag == 37377 || tag == 37380;
  switch (tag) {
    case 33434:
    case 37378:
    case 37381:
    case 282:
    case 283:
    case 33437:
    case 37382:
    case 37386:
    case 41486:
    case 41487:
      return true;
    default:
      return false;
  }
}

template <bool kText>
bool RationalText(const TiffView& view, const RawBytes& raw, ExifEntry& entry, bool isSigned,
                  std::string& text) {
  if (entry.ComponentCount == 1 && IsInterpreted(entry.TagNumber, isSigned)) {
    Rational r;
    if (!ReadRational(view, raw.position, isSigned, r)) return false;
    if (r.denominator != 0) entry.Value = r.Quotient();
    return InterpretedRational<kText>(entry.TagNumber, entry.Value, text);
  }
  if (entry.ComponentCount >= 2) return RationalList<kText>(view, raw, entry, isSigned, text);
  Rational r;
  if (!ReadRational(view, raw.position, isSigned, r)) return false;
  if constexpr (kText) text = r.Text();
  return true;
}

template <bool kText>
bool EntryValue(const TiffView& view, uint64_t header, uint64_t valueField, ExifEntry& entry,
                std::string& text) {
  if (entry.DataType < 0 || entry.DataType > 12 || entry.ComponentCount < 0) return false;
  const int unit = kExifTypeSizes[entry.DataType];
  const int64_t size = int64_t{unit} * entry.ComponentCount;
  if (size > std::numeric_limits<int32_t>::max()) return false;
  RawBytes raw{valueField, 4};
  if (size > 4) raw = {header + static_cast<uint64_t>(entry.Value), static_cast<uint64_t>(size)};

  switch (entry.DataType) {
    case kAscii:
      if constexpr (kText)
        text = text::Utf8OrWindows1252(view.ClippedBytes(raw.position, raw.length));
      return true;
    case kUndefined: {
      // Of the undefined values only ComponentsConfiguration can fail, so the check reads nothing
      // else: a long value that runs past the bytes held (a maker note) asks for no more of them.
      if (!kText && entry.TagNumber != 37121) return true;
      const uint64_t used = UndefinedBytesUsed(entry.TagNumber, raw.length);
      return UndefinedText<kText>(entry.TagNumber, view.ClippedBytes(raw.position, used), text);
    }
    case kRational:
      return RationalText<kText>(view, raw, entry, false, text);
    case kSRational:
      return RationalText<kText>(view, raw, entry, true, text);
    case kSByte:
    case kSShort:
    case kSLong: {
      int64_t value = 0;
      if (!view.Signed(raw.position, unit, value)) return false;
      if constexpr (kText) text = std::to_string(value);
      return true;
    }
    default: {
      uint64_t value = 0;
      if (unit > 0 && !view.Unsigned(raw.position, unit, value)) return false;
      if constexpr (kText) text = std::to_string(value);
      return true;
    }
  }
}

}  // namespace

bool FormatEntryValue(const TiffView& view, uint64_t header, uint64_t valueField, ExifEntry& entry,
                      std::string& text) {
  return EntryValue<true>(view, header, valueField, entry, text);
}

bool EntryValueReadable(const TiffView& view, uint64_t header, uint64_t valueField,
                        ExifEntry& entry) {
  std::string unused;
  return EntryValue<false>(view, header, valueField, entry, unused);
}
