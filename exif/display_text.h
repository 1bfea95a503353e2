// The last step of every entry's text: NULs removed, then the display overrides of "exif.ini".
#pragma once

#include <functional>
#include <string>

// A display override: the value of `key` in the section `section` (a tag name), or "" for none.
using ExifOverrideLookup =
    std::function<std::string(const std::string& section, const std::string& key)>;

// `text` without its NULs, then translated by the override whose key is that text, then put into
// the section's "Format" pattern at each "@X". `overrides` may be empty (no overrides).
std::string DisplayText(std::string text, const std::string& tagName,
                        const ExifOverrideLookup& overrides);
