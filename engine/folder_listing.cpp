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
  // small records of where each key lies and whose it is, and the names are then moved into
  // place, with no second list of them.
  struct Key {
    std::size_t begin;
    uint32_t length;
    uint32_t file;
  };
  std::string keys;
  std::vector<Key> sorted;
  sorted.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string key = text::FoldCase(files[i]);
    if (order == FileOrder::NumbersByValue) key = text::NaturalKey(key);
    sorted.push_back({keys.size(), uint32_t(key.size()), uint32_t(i)});
    keys.append(key);
  }
  const char* bytes = keys.data();
  std::stable_sort(sorted.begin(), sorted.end(), [bytes](const Key& a, const Key& b) {
    return std::string_view(bytes + a.begin, a.length) <
           std::string_view(bytes + b.begin, b.length);
  });
  std::string().swap(keys);
  std::vector<uint32_t> positions(sorted.size());
  for (std::size_t k = 0; k < sorted.size(); ++k) positions[k] = sorted[k].file;
  std::vector<Key>().swap(sorted);
  PutInOrder(files, positions);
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
