// The fixed table of tag numbers and names that names every entry and every "exif.ini" section.
#pragma once

#include <cstdint>
#include <string>

constexpr int kExifTagRows = 54;

struct ExifTagRow {
  int32_t number;
  const char* name;
};

// The rows in table order (not numeric order).
const ExifTagRow* ExifTagTable();

// The name of the first row with that number, else "Tag #" and the decimal number.
std::string LookUpTagName(int32_t tagNumber);
// The same name into `name`, reusing its storage.
void AssignTagName(int32_t tagNumber, std::string& name);
