#include "engine/folder_listing.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/text/case_map.h"
#include "platform/text/natural_key.h"
#include "settings/app_settings.h"

namespace engine {

FileOrder FileOrderOf(const AppSettings& settings) {
  return settings.NaturalOrder == "Yes" ? FileOrder::NumbersByValue : FileOrder::Text;
}

namespace {

// Puts `files[order[k]]` at position k, moving each name once along the cycles of `order`.
void PutInOrder(std::vector<std::string>& files, std::vector<uint32_t>& order) {
  for (std::size_t start = 0; start < files.size(); ++start) {
    if (order[start] == start) continue;
    std::string first = std::move(files[start]);
    std::size_t at = start;
    for (;;) {
      const std::size_t from = order[at];
      order[at] = uint32_t(at);
      if (from == start) {
        files[at] = std::move(first);
        break;
      }
      files[at] = std::move(files[from]);
      at = from;
    }
  }
}

}  // namespace

void OrderFiles(std::vector<std::string>& files, FileOrder order) {
  // Each name is folded once, not once per comparison, into one buffer of keys; the sort moves
  // the names' positions, and the names are then moved into place, with no second list of them.
  std::string keys;
  std::vector<std::size_t> ends;
  ends.reserve(files.size());
  for (const std::string& file : files) {
    std::string key = text::FoldCase(file);
    if (order == FileOrder::NumbersByValue) key = text::NaturalKey(key);
    keys.append(key);
    ends.push_back(keys.size());
  }
  const auto keyOf = [&keys, &ends](uint32_t i) {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(keys).substr(begin, ends[i] - begin);
  };
  std::vector<uint32_t> sorted(files.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = uint32_t(i);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&keyOf](uint32_t a, uint32_t b) { return keyOf(a) < keyOf(b); });
  PutInOrder(files, sorted);
}

FolderListing ListingFrom(std::vector<win::ListedEntry> entries, const win::FolderState& state,
                          FileOrder order) {
  FolderListing listing;
  listing.read = true;
  listing.entries = std::move(entries);
  listing.state = state;
  listing.files.reserve(
      std::size_t(std::count_if(listing.entries.begin(), listing.entries.end(),
                                [](const win::ListedEntry& entry) { return entry.ordinary; })));
  for (const win::ListedEntry& entry : listing.entries)
    if (entry.ordinary) listing.files.push_back(entry.name);
  OrderFiles(listing.files, order);
  listing.order = order;
  return listing;
}

FolderListing ListFolder(const std::string& folder, FileOrder order) {
  std::vector<win::ListedEntry> entries;
  win::FolderState state;
  if (!win::ListFolderEntries(folder, entries, &state)) return FolderListing{};
  return ListingFrom(std::move(entries), state, order);
}

const FolderListing& ListingOf(FolderListing& kept, const std::string& folder, FileOrder order) {
  if (!kept.read || !win::FolderUnchanged(folder, kept.state)) {
    kept = ListFolder(folder, order);
  } else if (kept.order != order) {
    OrderFiles(kept.files, order);
    kept.order = order;
  }
  return kept;
}

}  // namespace engine
