// The engine's texts name folders as Windows paths, as the window shows them; the command line
// names them as paths of this computer, as its arguments and --json do.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The host path of a Windows path, for a message: the path as given when no drive holds it, and
// quoted as the table quotes names when it holds a control character or bytes that are not UTF-8.
std::string HostPathOf(const std::string& winPath);

// `text` with each of `winFolders` (Windows folder paths, with or without their trailing
// backslash) written as its host path wherever the text names it as a whole word: the folders
// are the ones the engine's text was made from, so nothing else is taken for a path.
std::string InHostTerms(const std::string& text, const std::vector<std::string>& winFolders);

}  // namespace cli
