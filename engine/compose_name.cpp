#include "engine/compose_name.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "engine/filtering.h"
#include "engine/metadata.h"
#include "engine/rename_plan.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace engine {

NameParts SplitName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {std::string(name), {}};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

namespace {

// Digits alone, up to 15 of them: the usual counter, read exactly as an integer.
bool PlainDigits(std::string_view text) {
  if (text.empty() || text.size() > 15) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  if (PlainDigits(text)) {
    uint64_t value = 0;
    for (const char c : text) value = value * 10 + uint64_t(c - '0');
    return double(value);
  }
  std::size_t pos = text.find_first_not_of(" \t");
  if (pos == std::string_view::npos) return 0;
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  double value = 0;
  const char* first = text.data() + pos;
  const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (ec != std::errc() || ptr == first || !std::isfinite(value)) return 0;
  return negative ? -value : value;
}

std::string CounterToText(double value) {
  // A whole number below 10^15 is written as the integer it is, the same digits the decimal form
  // gives, without its cost.
  const double magnitude = std::fabs(value);
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, uint64_t(magnitude)).ptr;
    return std::string(digits, end);
  }
  char buffer[400];
  const auto [ptr, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, ptr);
}

std::string CustomExtensionText(std::string_view text) {
  const std::size_t first = text.find_first_not_of('.');
  if (first == std::string_view::npos) return {};
  return std::string(text::LeftChars(text.substr(first), 4));
}

bool IsCounterText(std::string_view text) {
  const double number = LeadingNumber(text);
  return number >= 0 && CounterToText(number) == text;
}

void CounterSetup(Engine& e) {
  RenameState& st = e.state;
  if (e.ui.txtCounter.Text().empty()) e.ui.txtCounter.SetText("0");
  st.CounterBase = std::max(LeadingNumber(e.ui.txtCounter.Text()) - 1, -1.0);
  st.CounterText.clear();
  st.CounterOffset = 0;
}

namespace {

// Digits of the whole part of a counter from 0 to 9,999,999; 0 when it is larger.
int CounterWidth(double value) {
  const double whole = std::floor(value);
  if (whole < 0 || whole > 9'999'999) return 0;
  int width = 1;
  for (double limit = 10; whole >= limit; limit *= 10) ++width;
  return width;
}

}  // namespace

void ComputeCounterPadding(Engine& e) {
  RenameState& st = e.state;
  const double last =
      LeadingNumber(e.ui.txtCounter.Text()) + double(st.FileCount - st.ExcludedCount) - 1;
  if (last <= 9) {
    st.CounterPadding.clear();
    return;
  }
  // A fractional counter is padded by the width of its whole part.
  const int width = CounterWidth(last);
  if (width == 0) return;
  if (width == 1) {
    st.CounterPadding.clear();
    return;
  }
  const int digits = CounterWidth(LeadingNumber(st.CounterText));
  if (digits == 0 || digits > width) {
    if (width == 2) st.CounterPadding.clear();
    return;
  }
  st.CounterPadding.assign(std::size_t(width - digits), '0');
}

namespace {

std::string EntryAtFilePos(Engine& e) {
  return e.ui.lstCurFileNames.List(static_cast<int>(e.state.FilePos - 1));
}

// The work name, its counter and the extension, made in one string.
std::string CounterName(const RenameState& st) {
  std::string name;
  name.reserve(st.WorkName.size() + st.CounterPadding.size() + st.CounterText.size() +
               st.ExtensionPart.size());
  name.append(st.WorkName)
      .append(st.CounterPadding)
      .append(st.CounterText)
      .append(st.ExtensionPart);
  return name;
}

}  // namespace

void ComputeExtension(Engine& e) {
  RenameState& st = e.state;
  if (st.KeepOriginalExtension) {
    const std::string& entry = EntryAtFilePos(e);
    const std::size_t dot = entry.rfind('.');
    if (dot == std::string::npos) {
      st.ExtensionPart.clear();
    } else {
      st.ExtensionPart.assign(entry, dot);
    }
  } else {
    st.ExtensionPart = e.ui.lblExtension.Caption();
  }
}

std::string ComposeName(Engine& e) {
  RenameState& st = e.state;
  st.CounterText = CounterToText(st.CounterBase + double(st.CounterOffset));

  if (st.FilterOnlyMode) {
    st.WorkName = EntryAtFilePos(e);
    ApplyFilteringRules(e);
    return st.WorkName;
  }
  if (st.ExtensionOnlyMode) return SplitName(EntryAtFilePos(e)).base + st.ExtensionPart;

  ComputeCounterPadding(e);
  const std::string masterName = st.WorkName;
  AddExifDate(e);
  AddSongTagName(e);
  const bool fromMetadata = st.WorkName != masterName;
  ComputeExtension(e);
  ApplyFilteringRules(e);
  std::string name = st.SongNameOnly ? st.WorkName + st.ExtensionPart : CounterName(st);
  // A name that begins with "." is a hidden file here, which no list would show again.
  if (fromMetadata && !name.empty() && name.front() == '.') name.front() = '_';
  if (fromMetadata && !IsUsableName(name)) {
    // A date or tag that leaves no usable name (empty, too long, "." or "..") is not used: the
    // file takes the master name and counter as a file without one does.
    st.SongNameOnly = false;
    st.WorkName = masterName;
    ApplyFilteringRules(e);
    name = CounterName(st);
  }
  if (st.SongNameOnly) {
    // A complete song name stands without a counter; the next file takes this number.
    st.SongNameOnly = false;
    --st.CounterOffset;
  }
  st.WorkName = masterName;
  return name;
}

bool IsUsableName(std::string_view name) {
  // The name as the folder stores it: without its trailing dots and blanks (StoredName).
  std::string_view stored = name;
  while (!stored.empty() && (stored.back() == '.' || stored.back() == ' ')) stored.remove_suffix(1);
  return win::IsValidName(name) && !stored.empty() && stored != "." && stored != ".." &&
         stored.size() <= win::kMaxNameBytes;
}

std::string NewFolderName(std::string_view masterName) {
  if (!masterName.empty()) {
    const char last = masterName.back();
    if (last == ' ' || last == '_' || last == '-') masterName.remove_suffix(1);
  }
  return std::string(masterName);
}

}  // namespace engine
