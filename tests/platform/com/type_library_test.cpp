#include "platform/com/type_library.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

TypeLibrary Sample() {
  TypeLibrary lib;
  lib.libid = {0xA, 0xB, 0xC, {1, 2, 3, 4, 5, 6, 7, 8}};
  lib.major = 1;
  lib.minor = 1;
  lib.locale = 0x409;
  lib.name = "SampleLib";
  lib.help = "Sample library";
  TypeDescription iface;
  iface.kind = TypeKind::Interface;
  iface.flags = TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN;
  iface.guid = {0xD, 0xE, 0xF, {8, 7, 6, 5, 4, 3, 2, 1}};
  iface.name = "_Sample";
  iface.functions = {{0x60030002, "Exists", VT_VARIANT, {{"Path", VT_BSTR | VT_BYREF}}},
                     {0x60030003, "Wait", VT_EMPTY, {{"frm", VT_DISPATCH}, {"Line", VT_BSTR}}}};
  TypeDescription coclass;
  coclass.kind = TypeKind::CoClass;
  coclass.flags = TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL;
  coclass.name = "Sample";
  coclass.interfaces = {{"_Sample", IMPLTYPEFLAG_FDEFAULT}};
  lib.types = {coclass, iface};
  return lib;
}

TEST(TypeLibraryTest, DecodesWhatWasEncoded) {
  TypeLibrary read;
  ASSERT_EQ(DecodeTypeLibrary(EncodeTypeLibrary(Sample()), read), S_OK);
  EXPECT_EQ(read.name, "SampleLib");
  EXPECT_EQ(read.locale, 0x409u);
  const TypeDescription* iface = read.FindType("_sample");
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->flags, TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN);
  ASSERT_EQ(iface->functions.size(), 2u);
  EXPECT_EQ(iface->functions[1].params[1].name, "Line");
  EXPECT_EQ(iface->functions[0].params[0].type, VT_BSTR | VT_BYREF);
  ASSERT_NE(read.FindType(Sample().types[1].guid), nullptr);
  EXPECT_EQ(read.FindType("Sample")->interfaces[0].flags, IMPLTYPEFLAG_FDEFAULT);
}

TEST(TypeLibraryTest, EveryCutAndAnyTrailingByteIsRefused) {
  const std::string bytes = EncodeTypeLibrary(Sample());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    TypeLibrary read;
    EXPECT_EQ(DecodeTypeLibrary(bytes.substr(0, n), read), TYPE_E_INVDATAREAD) << n;
    EXPECT_TRUE(read.types.empty());
  }
  TypeLibrary read;
  EXPECT_EQ(DecodeTypeLibrary(bytes + "x", read), TYPE_E_INVDATAREAD);
}

TEST(TypeLibraryTest, NamesAndParameterNamesGiveTheirIdentifiers) {
  auto lib = std::make_shared<TypeLibrary>(Sample());
  ITypeInfo* info = nullptr;
  ASSERT_EQ(CreateTypeInfo(lib, "_Sample", &info), S_OK);
  const char* names[] = {"wait", "LINE", "frm"};
  DISPID ids[3];
  EXPECT_EQ(info->GetIDsOfNames(names, 3, ids), S_OK);
  EXPECT_EQ(ids[0], 0x60030003);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], 0);
  const char* unknown[] = {"Wait", "Nope"};
  EXPECT_EQ(info->GetIDsOfNames(unknown, 2, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  info->Release();
  EXPECT_EQ(CreateTypeInfo(lib, "Missing", &info), TYPE_E_ELEMENTNOTFOUND);
}

}  // namespace
