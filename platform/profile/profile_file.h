// The file side of the profile functions: Windows paths, whole-file reads, atomic replacement.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace win::profile {

// Host path of a profile file's Windows path. A bare file name lies in the Windows folder, as
// the classic functions have it. False when the path names nothing the drive table maps.
bool ResolveProfilePath(std::string_view winPath, std::string& hostPath);

// Whole file as bytes; false when it is missing, not a regular file, unreadable or larger than
// the parser's limit.
bool ReadProfileFile(std::string_view winPath, std::string& text);

// Reads the file (missing counts as empty), lets `edit` change the text, and when the text
// changed writes it to a temporary file beside the target, syncs it and renames it over the
// target. False when any step fails; the old file is then left as it was.
bool RewriteProfileFile(std::string_view winPath, const std::function<bool(std::string&)>& edit);

}  // namespace win::profile
