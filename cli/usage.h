// The texts of `corvane --help` (also the source of the manual page) and `corvane --version`.
#pragma once

#include <string>

namespace cli {

std::string HelpText();
std::string VersionText();
// The line after a usage error: where to read more.
inline constexpr const char* kHelpPointer = "Try 'corvane --help' for more information.\n";

}  // namespace cli
