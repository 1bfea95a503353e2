#include "engine/folder_listing.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/text/case_map.h"
#include "platform/text/natural_key.h"
#include "settings/app_settings.h"

namespace engine {

FileOrder FileOrderOf(const AppSettings& settings) {
  return settings.NaturalOrder == "Yes" ? FileOrder::NumbersByValue : FileOrder::Text;
}

void OrderFiles(std::vector<std::string>& files, FileOrder order) {
  // Each name is folded once, not once per comparison; the sort moves views of the keys and the
  // names' positions, never the strings themselves.
  std::vector<std::string> keys;
  keys.reserve(files.size());
  for (const std::string& file : files) {
    std::string key = text::FoldCase(file);
    if (order == FileOrder::NumbersByValue) key = text::NaturalKey(key);
    keys.push_back(std::move(key));
  }
  std::vector<std::pair<std::string_view, std::size_t>> sorted;
  sorted.reserve(files.size());
  for (std::size_t i = 0; i < keys.size(); ++i) sorted.emplace_back(keys[i], i);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> ordered;
  ordered.reserve(files.size());
  for (const auto& key : sorted) ordered.push_back(std::move(files[key.second]));
  files.swap(ordered);
}

FolderListing ListingFrom(std::vector<win::ListedEntry> entries, const win::FolderState& state,
                          FileOrder order) {
  FolderListing listing;
  listing.read = true;
  listing.entries = std::move(entries);
  listing.state = state;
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
