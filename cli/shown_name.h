// A file name as the command line's table shows it: the name itself when a terminal shows it
// as it is, otherwise quoted the way a shell reads it back, so that no name can move the
// cursor or pass for another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// True for a name that the table must quote: bytes that are not UTF-8, control characters, or
// a start that reads as quoting itself (' or $').
bool NeedsQuoting(std::string_view name);

// The name in the shell's own quoting, in the style GNU ls uses on a terminal: printable runs in
// '...', the rest in $'...' with one octal escape per byte ('bad'$'\377\376''name.txt'), and a
// quote as $'\''. A shell given this text gets the name's exact bytes back.
std::string ShellQuoted(std::string_view name);

// The name as the table shows it: as it is when it needs no quoting, else ShellQuoted.
std::string ShownName(std::string_view name);

// `text` (a report that names files as they are) with each of `names` that holds a control
// character or bytes that are not UTF-8 written as ShownName writes it, so that the report cannot
// steer the terminal or fake a line.
std::string WithNamesShown(std::string text, std::vector<std::string_view> names);

}  // namespace cli
