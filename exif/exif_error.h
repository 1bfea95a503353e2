// The errors clsEXIF raises to its caller. Nothing is thrown: a member that fails returns its
// error as a value, with the number, the raising member's name as source, and the description.
#pragma once

#include <string>

struct ExifError {
  int Number = 0;
  std::string Source;
  std::string Description;
};

inline bool operator==(const ExifError& a, const ExifError& b) {
  return a.Number == b.Number && a.Source == b.Source && a.Description == b.Description;
}

constexpr int kExifErrorNotExif = 10;
constexpr int kExifErrorParsing = 11;
constexpr int kExifErrorOverflow = 6;
