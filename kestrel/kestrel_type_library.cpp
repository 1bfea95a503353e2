#include "kestrel/kestrel_type_library.h"

#include "kestrel/kestrel_identity.h"

namespace kestrel {

namespace {

using win::TypeFunction;
using win::TypeParam;
using win::VT_BOOL;
using win::VT_BSTR;
using win::VT_BYREF;
using win::VT_DISPATCH;
using win::VT_EMPTY;
using win::VT_VARIANT;

constexpr win::VARTYPE kStringByRef = VT_BSTR | VT_BYREF;

TypeFunction OneText(win::DISPID id, const char* name, const char* param) {
  return {id, name, VT_VARIANT, {{param, kStringByRef}}};
}

win::TypeLibrary Describe() {
  win::TypeLibrary lib;
  lib.libid = LIBID_KestrelOCX;
  lib.major = kVersionMajor;
  lib.minor = kVersionMinor;
  lib.locale = kLocale;
  lib.name = kLibraryName;
  lib.help = kHelpString;

  win::TypeDescription iface;
  iface.kind = win::TypeKind::Interface;
  iface.flags = win::TYPEFLAG_FHIDDEN | win::TYPEFLAG_FDUAL | win::TYPEFLAG_FNONEXTENSIBLE |
                win::TYPEFLAG_FOLEAUTOMATION;
  iface.guid = IID__Kestrel;
  iface.name = kInterfaceName;
  iface.functions = {
      OneText(DISPID_FExists, "FExists", "OrigFile"),
      OneText(DISPID_DExists, "DExists", "OrigFile"),
      OneText(DISPID_DirExists, "DirExists", "OrigFile"),
      OneText(DISPID_ColConv, "ColConv", "Colour"),
      OneText(DISPID_ShortFileLocation, "ShortFileLocation", "OrigFile"),
      OneText(DISPID_ShortFile, "ShortFile", "OrigFile"),
      OneText(DISPID_ShortPath, "ShortPath", "OrigPath"),
      {DISPID_RemoveINIKey,
       "RemoveINIKey",
       VT_VARIANT,
       {{"SectionName", kStringByRef}, {"Keyname", kStringByRef}, {"INIFile", kStringByRef}}},
      OneText(DISPID_FileCreated, "FileCreated", "File"),
      OneText(DISPID_FileAccessed, "FileAccessed", "File"),
      OneText(DISPID_FileModified, "FileModified", "File"),
      OneText(DISPID_ShortFolder, "ShortFolder", "OrigFolder"),
      OneText(DISPID_FolderCreated, "FolderCreated", "Folder"),
      {DISPID_GetSmallIcon, "GetSmallIcon", VT_DISPATCH, {{"FileName", kStringByRef}}},
      {DISPID_GetBigIcon, "GetBigIcon", VT_DISPATCH, {{"FileName", kStringByRef}}},
      {DISPID_TopMost,
       "TopMost",
       VT_VARIANT,
       {{"frm", VT_DISPATCH | VT_BYREF}, {"TopTF", VT_BOOL | VT_BYREF}}},
      {DISPID_ShellAndWait,
       "ShellAndWait",
       VT_EMPTY,
       {{"frm", VT_DISPATCH | VT_BYREF}, {"program_name", VT_BSTR}}},
  };

  win::TypeDescription events;
  events.kind = win::TypeKind::Interface;
  events.flags = win::TYPEFLAG_FHIDDEN | win::TYPEFLAG_FNONEXTENSIBLE;
  events.guid = DIID___Kestrel;
  events.name = kEventInterfaceName;

  win::TypeDescription coclass;
  coclass.kind = win::TypeKind::CoClass;
  coclass.flags = win::TYPEFLAG_FCANCREATE | win::TYPEFLAG_FCONTROL;
  coclass.guid = CLSID_Kestrel;
  coclass.name = kClassName;
  coclass.interfaces = {
      {kInterfaceName, win::IMPLTYPEFLAG_FDEFAULT},
      {kEventInterfaceName, win::IMPLTYPEFLAG_FDEFAULT | win::IMPLTYPEFLAG_FSOURCE}};

  lib.types = {coclass, iface, events};
  return lib;
}

}  // namespace

const std::string& EncodedTypeLibrary() {
  static const std::string bytes = win::EncodeTypeLibrary(Describe());
  return bytes;
}

std::shared_ptr<const win::TypeLibrary> KestrelTypeLibrary() {
  // The bytes are our own; should they ever be refused, the control has no members rather than
  // wrong ones.
  static const std::shared_ptr<const win::TypeLibrary> library = [] {
    std::shared_ptr<const win::TypeLibrary> read = win::ReadTypeLibrary(EncodedTypeLibrary());
    return read != nullptr ? read : win::ReadTypeLibrary(win::EncodeTypeLibrary({}));
  }();
  return library;
}

}  // namespace kestrel
