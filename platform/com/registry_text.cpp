#include <strings.h>

#include <algorithm>
#include <charconv>

#include "platform/com/guid.h"
#include "platform/com/registry.h"

namespace win {

namespace {

constexpr std::string_view kHeader = "corvane-registry 1";
constexpr std::size_t kMaxText = 1 << 20;
constexpr std::size_t kMaxLines = 1 << 16;

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

bool IsLibraryPath(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

bool ParseNumber(std::string_view text, int base, uint32_t limit, uint32_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size() && value <= limit;
}

bool ParseVersion(std::string_view text, uint16_t& major, uint16_t& minor) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return false;
  uint32_t a = 0, b = 0;
  if (!ParseNumber(text.substr(0, dot), 10, 0xFFFF, a)) return false;
  if (!ParseNumber(text.substr(dot + 1), 10, 0xFFFF, b)) return false;
  major = static_cast<uint16_t>(a);
  minor = static_cast<uint16_t>(b);
  return true;
}

// A field holds no control character: it must write back as the same line, and a library path
// must name what it says.
bool CleanField(std::string_view field) {
  return std::none_of(field.begin(), field.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool ParseLine(const std::vector<std::string_view>& f, Registry& registry) {
  if (!std::all_of(f.begin(), f.end(), CleanField)) return false;
  if (f[0] == "class" && f.size() == 4) {
    RegisteredClass entry;
    if (!GuidFromString(f[1], entry.clsid) || f[2].empty() || !IsLibraryPath(f[3])) return false;
    entry.threadingModel = f[2];
    entry.library = f[3];
    registry.SetClass(entry);
    return true;
  }
  if (f[0] == "progid" && f.size() == 3) {
    RegisteredProgId entry;
    if (f[1].empty() || !GuidFromString(f[2], entry.clsid)) return false;
    entry.progId = f[1];
    registry.SetProgId(entry);
    return true;
  }
  if (f[0] == "typelib" && f.size() == 5) {
    RegisteredTypeLib entry;
    uint32_t locale = 0;
    if (!GuidFromString(f[1], entry.libid) || !ParseVersion(f[2], entry.major, entry.minor) ||
        !ParseNumber(f[3], 16, 0xFFFFFFFF, locale) || !IsLibraryPath(f[4])) {
      return false;
    }
    entry.locale = locale;
    entry.library = f[4];
    registry.SetTypeLib(entry);
    return true;
  }
  return false;
}

bool Writable(std::string_view field) {
  return !field.empty() && CleanField(field);
}

}  // namespace

const RegisteredClass* Registry::FindClass(const CLSID& clsid) const {
  for (const RegisteredClass& c : classes) {
    if (c.clsid == clsid) return &c;
  }
  return nullptr;
}

const RegisteredProgId* Registry::FindProgId(std::string_view progId) const {
  for (const RegisteredProgId& p : progIds) {
    if (SameName(p.progId, progId)) return &p;
  }
  return nullptr;
}

const RegisteredTypeLib* Registry::FindTypeLib(const GUID& libid) const {
  for (const RegisteredTypeLib& t : typeLibs) {
    if (t.libid == libid) return &t;
  }
  return nullptr;
}

void Registry::SetClass(const RegisteredClass& entry) {
  RemoveClass(entry.clsid);
  classes.push_back(entry);
}

void Registry::SetProgId(const RegisteredProgId& entry) {
  std::erase_if(progIds,
                [&](const RegisteredProgId& p) { return SameName(p.progId, entry.progId); });
  progIds.push_back(entry);
}

void Registry::SetTypeLib(const RegisteredTypeLib& entry) {
  RemoveTypeLib(entry.libid);
  typeLibs.push_back(entry);
}

void Registry::RemoveClass(const CLSID& clsid) {
  std::erase_if(classes, [&](const RegisteredClass& c) { return c.clsid == clsid; });
  std::erase_if(progIds, [&](const RegisteredProgId& p) { return p.clsid == clsid; });
}

void Registry::RemoveTypeLib(const GUID& libid) {
  std::erase_if(typeLibs, [&](const RegisteredTypeLib& t) { return t.libid == libid; });
}

HRESULT ParseRegistry(std::string_view text, Registry& registry) {
  registry = Registry();
  if (text.size() > kMaxText) return REGDB_E_READREGDB;
  Registry parsed;
  bool headerSeen = false;
  std::size_t lines = 0;
  while (!text.empty()) {
    if (++lines > kMaxLines) return REGDB_E_READREGDB;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!headerSeen) {
      if (line != kHeader) return REGDB_E_READREGDB;
      headerSeen = true;
      continue;
    }
    if (!ParseLine(SplitFields(line), parsed)) return REGDB_E_READREGDB;
  }
  // A file without its header line is not a registry written by us (an empty file is one).
  if (!headerSeen && lines > 0) return REGDB_E_READREGDB;
  registry = std::move(parsed);
  return S_OK;
}

bool FormatRegistry(const Registry& registry, std::string& text) {
  std::string out = std::string(kHeader) + "\n";
  for (const RegisteredClass& c : registry.classes) {
    if (!Writable(c.threadingModel) || !Writable(c.library) || !IsLibraryPath(c.library)) {
      return false;
    }
    out += "class\t" + GuidToString(c.clsid) + "\t" + c.threadingModel + "\t" + c.library + "\n";
  }
  for (const RegisteredProgId& p : registry.progIds) {
    if (!Writable(p.progId)) return false;
    out += "progid\t" + p.progId + "\t" + GuidToString(p.clsid) + "\n";
  }
  for (const RegisteredTypeLib& t : registry.typeLibs) {
    if (!Writable(t.library) || !IsLibraryPath(t.library)) return false;
    char locale[16];
    const auto end = std::to_chars(locale, locale + sizeof locale, t.locale, 16).ptr;
    out += "typelib\t" + GuidToString(t.libid) + "\t" + std::to_string(t.major) + "." +
           std::to_string(t.minor) + "\t" + std::string(locale, end) + "\t" + t.library + "\n";
  }
  text = std::move(out);
  return true;
}

}  // namespace win
