#include <string_view>

#include "platform/files/files.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_desktop.h"

namespace win {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    const char a = static_cast<char>(tail[i] | 0x20);
    if (a != ending[i]) return false;
  }
  return true;
}

bool OpensCompiledHelp() {
  return detail::HasHandler("application/vnd.ms-htmlhelp") ||
         detail::HasHandler("application/x-chm");
}

// The HTML pages of a compiled help file, beside it.
std::string HtmlVersionOf(const std::string& chmPath) {
  const std::string stem = chmPath.substr(0, chmPath.size() - 4);
  for (const std::string& candidate : {stem + "\\index.html", stem + ".html"}) {
    if (FileExists(candidate)) return candidate;
  }
  return {};
}

HINSTANCE Open(const std::string& target) {
  std::string hostPath;
  if (!ResolvePath(target, hostPath) || (!FileExists(target) && !FolderExists(target))) {
    return SE_ERR_FNF;
  }
  return detail::Launch("xdg-open", {hostPath}) ? SE_ERR_SUCCESS : SE_ERR_NOASSOC;
}

// The compiled file where the desktop has a viewer that takes it; otherwise, and also when that
// viewer fails, its HTML pages beside it.
HINSTANCE OpenCompiledHelp(const std::string& chm) {
  const bool present = FileExists(chm);
  const bool tried = present && OpensCompiledHelp();
  if (tried) {
    const HINSTANCE result = Open(chm);
    if (result > 32) return result;
  }
  const std::string html = HtmlVersionOf(chm);
  if (!html.empty()) return Open(html);
  // Without pages the file itself goes to the opener, which may know a program after all.
  if (present && !tried) return Open(chm);
  return present ? SE_ERR_NOASSOC : SE_ERR_FNF;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND hwnd, const char* verb, const char* file, const char* parameters,
                        const char* directory, int showCommand) {
  (void)hwnd, (void)parameters, (void)directory, (void)showCommand;
  if (verb != nullptr && std::string_view(verb) != "open" && std::string_view(verb) != "") {
    return SE_ERR_NOASSOC;
  }
  if (file == nullptr || *file == '\0') return SE_ERR_FNF;
  const std::string target = file;
  return EndsWithNoCase(target, ".chm") ? OpenCompiledHelp(target) : Open(target);
}

}  // namespace win
