#include <strings.h>

#include "platform/com/type_library.h"

namespace win {

namespace {

constexpr std::string_view kMagic = "CTLB";
constexpr uint16_t kFormat = 1;
constexpr std::size_t kMaxText = 4096;
constexpr std::size_t kMaxTypes = 256;
constexpr std::size_t kMaxFunctions = 1024;
constexpr std::size_t kMaxParams = 64;

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void Guid(const GUID& g) {
    U32(g.Data1);
    U16(g.Data2);
    U16(g.Data3);
    for (uint8_t b : g.Data4) U8(b);
  }
  void Text(std::string_view text) {
    const std::size_t n = text.size() < kMaxText ? text.size() : kMaxText;
    U16(static_cast<uint16_t>(n));
    out_.append(text.substr(0, n));
  }
  void Raw(std::string_view bytes) { out_.append(bytes); }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Every read checks what is left first; a failed read leaves the cursor failed for good.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return rest_.empty(); }

  uint8_t U8() {
    if (!Need(1)) return 0;
    const auto v = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return v;
  }
  uint16_t U16() {
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }
  GUID Guid() {
    GUID g;
    g.Data1 = U32();
    g.Data2 = U16();
    g.Data3 = U16();
    for (uint8_t& b : g.Data4) b = U8();
    return g;
  }
  std::string Text() {
    const std::size_t n = U16();
    if (n > kMaxText || !Need(n)) return Fail(), "";
    std::string text(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return text;
  }
  bool Magic(std::string_view magic) {
    if (!Need(magic.size()) || rest_.substr(0, magic.size()) != magic) return Fail();
    rest_.remove_prefix(magic.size());
    return true;
  }
  // A count read with its limit: over the limit fails the cursor.
  std::size_t Count(std::size_t value, std::size_t limit) {
    if (value > limit) return Fail(), 0;
    return value;
  }
  bool Fail() { return ok_ = false; }

 private:
  bool Need(std::size_t n) {
    if (!ok_ || rest_.size() < n) return Fail();
    return true;
  }
  std::string_view rest_;
  bool ok_ = true;
};

void WriteType(Writer& w, const TypeDescription& t) {
  w.U8(static_cast<uint8_t>(t.kind));
  w.U32(t.flags);
  w.Guid(t.guid);
  w.Text(t.name);
  w.Text(t.help);
  if (t.kind == TypeKind::CoClass) {
    w.U16(static_cast<uint16_t>(t.interfaces.size()));
    for (const ImplementedInterface& i : t.interfaces) {
      w.Text(i.name);
      w.U8(i.flags);
    }
    return;
  }
  w.U16(static_cast<uint16_t>(t.functions.size()));
  for (const TypeFunction& f : t.functions) {
    w.U32(static_cast<uint32_t>(f.id));
    w.Text(f.name);
    w.U16(f.result);
    w.U8(static_cast<uint8_t>(f.params.size()));
    for (const TypeParam& p : f.params) {
      w.Text(p.name);
      w.U16(p.type);
    }
  }
}

bool ReadType(Reader& r, TypeDescription& t) {
  const uint8_t kind = r.U8();
  if (kind != static_cast<uint8_t>(TypeKind::CoClass) &&
      kind != static_cast<uint8_t>(TypeKind::Interface)) {
    return r.Fail();
  }
  t.kind = static_cast<TypeKind>(kind);
  t.flags = r.U32();
  t.guid = r.Guid();
  t.name = r.Text();
  t.help = r.Text();
  if (t.kind == TypeKind::CoClass) {
    const std::size_t n = r.Count(r.U16(), kMaxTypes);
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
      ImplementedInterface& impl = t.interfaces.emplace_back();
      impl.name = r.Text();
      impl.flags = r.U8();
    }
    return r.ok();
  }
  const std::size_t n = r.Count(r.U16(), kMaxFunctions);
  for (std::size_t i = 0; i < n && r.ok(); ++i) {
    TypeFunction& f = t.functions.emplace_back();
    f.id = static_cast<DISPID>(r.U32());
    f.name = r.Text();
    f.result = r.U16();
    const std::size_t params = r.Count(r.U8(), kMaxParams);
    for (std::size_t p = 0; p < params && r.ok(); ++p) {
      TypeParam& param = f.params.emplace_back();
      param.name = r.Text();
      param.type = r.U16();
    }
  }
  return r.ok();
}

}  // namespace

const TypeDescription* TypeLibrary::FindType(const GUID& guid) const {
  for (const TypeDescription& t : types) {
    if (t.guid == guid) return &t;
  }
  return nullptr;
}

const TypeDescription* TypeLibrary::FindType(std::string_view wanted) const {
  for (const TypeDescription& t : types) {
    if (t.name.size() == wanted.size() &&
        strncasecmp(t.name.data(), wanted.data(), wanted.size()) == 0) {
      return &t;
    }
  }
  return nullptr;
}

std::string EncodeTypeLibrary(const TypeLibrary& library) {
  Writer w;
  w.Raw(kMagic);
  w.U16(kFormat);
  w.Guid(library.libid);
  w.U16(library.major);
  w.U16(library.minor);
  w.U32(library.locale);
  w.Text(library.name);
  w.Text(library.help);
  w.U16(static_cast<uint16_t>(library.types.size()));
  for (const TypeDescription& t : library.types) WriteType(w, t);
  return w.Take();
}

HRESULT DecodeTypeLibrary(std::string_view bytes, TypeLibrary& library) {
  library = TypeLibrary();
  Reader r(bytes);
  TypeLibrary read;
  if (!r.Magic(kMagic) || r.U16() != kFormat) return TYPE_E_INVDATAREAD;
  read.libid = r.Guid();
  read.major = r.U16();
  read.minor = r.U16();
  read.locale = r.U32();
  read.name = r.Text();
  read.help = r.Text();
  const std::size_t n = r.Count(r.U16(), kMaxTypes);
  for (std::size_t i = 0; i < n && r.ok(); ++i) ReadType(r, read.types.emplace_back());
  if (!r.ok() || !r.AtEnd()) return TYPE_E_INVDATAREAD;
  library = std::move(read);
  return S_OK;
}

std::shared_ptr<const TypeLibrary> ReadTypeLibrary(std::string_view bytes) {
  auto library = std::make_shared<TypeLibrary>();
  if (FAILED(DecodeTypeLibrary(bytes, *library))) return nullptr;
  return library;
}

}  // namespace win
