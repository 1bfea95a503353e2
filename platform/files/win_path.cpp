#include "platform/files/files_internal.h"

namespace win {
namespace detail {

bool UnderHost(std::string_view host, std::string_view base, std::string_view& rest) {
  if (base == "/") {
    rest = host.substr(1);
    return true;
  }
  if (host.size() < base.size() || host.compare(0, base.size(), base) != 0) return false;
  if (host.size() > base.size() && host[base.size()] != '/') return false;
  rest = host.substr(std::min(host.size(), base.size() + 1));
  return true;
}

std::string WinPathOf(std::string_view hostPath, bool viaProgramFolder) {
  if (hostPath.empty() || hostPath.front() != '/') return {};
  std::string host;
  for (char c : hostPath) {
    if (c == '/' && !host.empty() && host.back() == '/') continue;
    host += c;
  }
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  const auto table = detail::CurrentTable();
  const detail::Mount* best = nullptr;
  std::string_view bestRest;
  for (const detail::Mount& m : table->mounts) {
    std::string_view rest;
    if (m.programFolder && !viaProgramFolder) continue;
    if (!detail::UnderHost(host, m.hostPath, rest)) continue;
    if (best == nullptr || m.hostPath.size() > best->hostPath.size()) {
      best = &m;
      bestRest = rest;
    }
  }
  if (best == nullptr) return {};
  std::string win = best->winPrefix;
  std::string_view rest = bestRest;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part == "." || part == ".." || !detail::Addressable(part)) return {};
    win += '\\';
    win += part;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  if (win.size() == 2) win += '\\';
  return win;
}

}  // namespace detail

std::string ToWinPath(std::string_view hostPath) {
  return detail::WinPathOf(hostPath, true);
}

}  // namespace win
