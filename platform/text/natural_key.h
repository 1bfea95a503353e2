// The order in which file managers list names: numbers by their value ("file_2" before
// "file_10"), everything else as the text order does.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A key for `text` whose byte order is the order of numbers by value: each run of ASCII digits
// becomes a mark that sorts where a digit does, the count of its significant digits and those
// digits, so that a longer number is a larger one; the text itself follows after a NUL, so that
// names equal in value ("a01", "a1") still have one order. Give it a folded text for an order
// without regard to case. Bytes that are not digits (UTF-8 or not) are kept as they are.
std::string NaturalKey(std::string_view text);

}  // namespace text
