// Type libraries: the description of a server's classes and interfaces (names, dispatch
// identifiers, parameter names and types, result types), kept as data inside the server library
// in a compact format of our own and read back through this layer, so that a host can describe a
// class without creating it.
//
// The format, little-endian, every text a 16-bit length and its UTF-8 bytes:
//   "CTLB", u16 format (1), GUID libid, u16 major, u16 minor, u32 locale, text name, text help,
//   u16 type count, then per type: u8 kind (1 class, 2 interface), u32 type flags, GUID, text
//   name, text help, and for a class u16 count of {text interface name, u8 implementation
//   flags}, for an interface u16 count of functions {i32 dispatch id, text name, u16 result
//   type, u8 parameter count, per parameter {text name, u16 type}}.
// A GUID is u32, u16, u16 and 8 bytes. Types are VARTYPEs; VT_BYREF marks a parameter passed by
// reference, VT_EMPTY a function without result.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/types.h"
#include "platform/com/unknown.h"

namespace win {

constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeHresult(0x8002802B);
constexpr HRESULT TYPE_E_INVDATAREAD = MakeHresult(0x80028018);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = MakeHresult(0x8002801D);
constexpr HRESULT TYPE_E_CANTLOADLIBRARY = MakeHresult(0x80029C4A);

// Type flags.
constexpr uint32_t TYPEFLAG_FCANCREATE = 0x2;
constexpr uint32_t TYPEFLAG_FHIDDEN = 0x10;
constexpr uint32_t TYPEFLAG_FCONTROL = 0x20;
constexpr uint32_t TYPEFLAG_FDUAL = 0x40;
constexpr uint32_t TYPEFLAG_FNONEXTENSIBLE = 0x80;
constexpr uint32_t TYPEFLAG_FOLEAUTOMATION = 0x100;
// Implementation flags of a class's interfaces.
constexpr uint8_t IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr uint8_t IMPLTYPEFLAG_FSOURCE = 0x2;

struct TypeParam {
  std::string name;
  VARTYPE type = VT_EMPTY;
};

struct TypeFunction {
  DISPID id = DISPID_UNKNOWN;
  std::string name;
  VARTYPE result = VT_EMPTY;
  std::vector<TypeParam> params;
};

struct ImplementedInterface {
  std::string name;
  uint8_t flags = 0;
};

enum class TypeKind : uint8_t { CoClass = 1, Interface = 2 };

struct TypeDescription {
  TypeKind kind = TypeKind::Interface;
  uint32_t flags = 0;
  GUID guid;
  std::string name;
  std::string help;
  std::vector<ImplementedInterface> interfaces;  // a class's
  std::vector<TypeFunction> functions;           // an interface's, in interface order
};

struct TypeLibrary {
  GUID libid;
  uint16_t major = 0;
  uint16_t minor = 0;
  LCID locale = 0;
  std::string name;
  std::string help;
  std::vector<TypeDescription> types;

  const TypeDescription* FindType(const GUID& guid) const;
  const TypeDescription* FindType(std::string_view name) const;
};

std::string EncodeTypeLibrary(const TypeLibrary& library);
// The reader core (also the fuzz target's entry): S_OK, or TYPE_E_INVDATAREAD (library then
// empty) for bytes that are cut short, exceed the format's limits (texts of 4 KiB, 256 types,
// 1,024 functions, 64 parameters) or carry bytes after the end.
HRESULT DecodeTypeLibrary(std::string_view bytes, TypeLibrary& library);

// DecodeTypeLibrary into a shared library object; nullptr when the bytes are refused. The object
// is made by this layer, so that type information handed out from it outlives the server
// library that held the bytes.
std::shared_ptr<const TypeLibrary> ReadTypeLibrary(std::string_view bytes);

// What a server library exports so that its type library can be read: the encoded bytes.
using DllGetTypeLibraryFunction = const char* (*)(uint32_t* size);
inline constexpr char kTypeLibraryExport[] = "DllGetTypeLibrary";

// Reads the type library of the server library at the host path (TYPE_E_CANTLOADLIBRARY when
// it cannot be loaded or exports none).
HRESULT LoadTypeLibraryOf(const std::string& library, TypeLibrary& result);
// The registered type library with that identifier and major version, read from its library
// (TYPE_E_LIBNOTREGISTERED when the registry has none).
HRESULT LoadRegTypeLib(const GUID& libid, uint16_t major, uint16_t minor, LCID locale,
                       TypeLibrary& result);

// Dispatch identifiers of a member name of `type` followed by its parameter names (parameter ids
// are their positions, from 0); names match without regard to case. DISP_E_UNKNOWNNAME when one
// is unknown, its id then DISPID_UNKNOWN.
HRESULT TypeIDsOfNames(const TypeDescription& type, const char** names, uint32_t count,
                       DISPID* ids);

// The description of one type of a library as an object, which a dispatch object hands out
// through GetTypeInfo. Functions are borrowed and valid while the type information lives.
struct ITypeInfo : IUnknown {
  virtual const TypeDescription& Description() const = 0;
  // TypeIDsOfNames on this type.
  virtual HRESULT GetIDsOfNames(const char** names, uint32_t count, DISPID* ids) = 0;

 protected:
  ~ITypeInfo() = default;
};
// A new type information (one reference) for the type of `library` with that name.
HRESULT CreateTypeInfo(std::shared_ptr<const TypeLibrary> library, std::string_view typeName,
                       ITypeInfo** info);

}  // namespace win
