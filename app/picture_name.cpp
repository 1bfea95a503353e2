#include "app/picture_name.h"

#include <string>

namespace app {

bool IsPictureName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const auto endsWith = [&lower](std::string_view ending) {
    return lower.size() >= ending.size() &&
           lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
  };
  return endsWith("jpg") || endsWith("bmp") || endsWith("gif") || endsWith("jpeg");
}

}  // namespace app
