// The texts of `corvane --help` (also the source of the manual page) and `corvane --version`.
#pragma once

#include <span>
#include <string>

#include "settings/option_table.h"

namespace cli {

// The options' lines are made from `table`.
std::string HelpText(std::span<const settings::OptionRow> table = settings::OptionTable());
std::string VersionText();
// The line after a usage error: where to read more.
inline constexpr const char* kHelpPointer = "Try 'corvane --help' for more information.\n";

}  // namespace cli
