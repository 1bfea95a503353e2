// A rename journal as the first format wrote it (Corvane before renames ran in chains): the same
// items, each rename with its two names alone, and the same check sum.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine_test {

inline std::string Version1Journal(const std::string& folder,
                                   const std::vector<std::pair<std::string, std::string>>& pairs) {
  const auto put = [](std::string& out, const std::string& item) {
    out += std::to_string(item.size()) + ":" + item + "\n";
  };
  std::string out = "corvane journal 1\n";
  for (const std::string& item :
       {std::string("rename"), folder, std::string(), std::string("0"), std::string("0")})
    put(out, item);
  put(out, std::to_string(pairs.size()));
  for (const auto& [from, to] : pairs) {
    put(out, from);
    put(out, to);
  }
  put(out, "0");
  uint64_t hash = 14695981039346656037ull;
  for (const char c : out) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(hash));
  put(out, sum);
  return out;
}

}  // namespace engine_test
