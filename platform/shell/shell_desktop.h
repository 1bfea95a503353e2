// Inside the shell layer: the desktop's opener and its MIME associations, behind test seams.
#pragma once

#include <string>
#include <vector>

namespace win::detail {

bool Launch(const std::string& program, const std::vector<std::string>& arguments);
bool HasHandler(const std::string& mimeType);

}  // namespace win::detail
