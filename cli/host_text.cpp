#include "cli/host_text.h"

#include <algorithm>

#include "cli/shown_name.h"
#include "engine/folder_paths.h"
#include "platform/files/files.h"

namespace cli {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\n' || c == '\t';
}

// A folder ends a word where the text ends or a blank follows, also after one closing mark of
// a sentence ("... back in c:\trip.").
bool EndsWord(const std::string& text, std::size_t end) {
  if (end >= text.size() || IsBlank(text[end])) return true;
  const char c = text[end];
  if (c != '.' && c != ',' && c != ':' && c != '?') return false;
  return end + 1 >= text.size() || IsBlank(text[end + 1]);
}

bool StartsWord(const std::string& text, std::size_t at) {
  return at == 0 || IsBlank(text[at - 1]);
}

std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
    if (at < done || !StartsWord(text, at) || !EndsWord(text, at + from.size())) continue;
    out.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  return out.append(text, done, std::string::npos);
}

}  // namespace

std::string HostPathOf(const std::string& winPath) {
  std::string host;
  // A folder out of reach cannot be resolved; it is still named as this computer names it.
  if (win::ResolvePath(winPath, host) || win::HostPathAsWritten(winPath, host))
    return ShownName(host);
  return ShownName(winPath);
}

std::string InHostTerms(const std::string& text, const std::vector<std::string>& winFolders) {
  std::vector<std::string> shown;
  for (const std::string& folder : winFolders)
    if (!folder.empty()) shown.push_back(engine::DisplayFolder(folder));
  // The longest first: a folder whose path begins with another's is not cut in two.
  std::sort(shown.begin(), shown.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::string out = text;
  for (const std::string& folder : shown) out = Replaced(out, folder, HostPathOf(folder));
  return out;
}

}  // namespace cli
