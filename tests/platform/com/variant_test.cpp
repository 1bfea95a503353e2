#include "platform/com/variant.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/guid.h"

namespace {

using namespace win;

TEST(Bstr, LengthPrefixAndTrailingNul) {
  BSTR s = SysAllocString("Mot\xC3\xB6rhead");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 10u);
  uint32_t prefix = 0;
  std::memcpy(&prefix, s - 4, 4);
  EXPECT_EQ(prefix, 10u);
  EXPECT_EQ(s[10], '\0');
  EXPECT_TRUE(SysReAllocString(&s, "ab"));
  EXPECT_EQ(BstrToString(s), "ab");
  SysFreeString(s);
  BSTR embedded = SysAllocStringLen("a\0b", 3);
  EXPECT_EQ(BstrToString(embedded), std::string("a\0b", 3));
  SysFreeString(embedded);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrToString(nullptr), "");
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

// Sources are built per test, so that no case owns a text beyond its test.
struct ChangeCase {
  const char* name;
  VARIANT (*source)();
  VARTYPE target;
  HRESULT expected;
  std::string text;  // the converted value as text, when it converted
};

class VariantChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(VariantChangeTest, ConvertsOrRefuses) {
  const ChangeCase& c = GetParam();
  VARIANT source = c.source();
  VARIANT converted;
  ASSERT_EQ(VariantChangeType(&converted, &source, 0, c.target), c.expected);
  if (c.expected == S_OK) {
    EXPECT_EQ(converted.vt, c.target);
    std::string text;
    EXPECT_TRUE(VariantToText(converted, text));
    EXPECT_EQ(text, c.text);
  }
  VariantClear(&converted);
  VariantClear(&source);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VariantChangeTest,
    ::testing::Values(
        ChangeCase{"true_is_minus_one", [] { return MakeVariantBool(true); }, VT_I2, S_OK, "-1"},
        ChangeCase{"false_is_zero", [] { return MakeVariantBool(false); }, VT_I4, S_OK, "0"},
        ChangeCase{"bool_text", [] { return MakeVariantBool(true); }, VT_BSTR, S_OK, "True"},
        ChangeCase{"number_text", [] { return MakeVariantR8(2.5); }, VT_BSTR, S_OK, "2.5"},
        ChangeCase{"byte_text", [] { return MakeVariantUI1(7); }, VT_BSTR, S_OK, "7"},
        ChangeCase{"text_number", [] { return MakeVariantText(" 42 "); }, VT_I4, S_OK, "42"},
        ChangeCase{"halves_to_even", [] { return MakeVariantR8(2.5); }, VT_I2, S_OK, "2"},
        ChangeCase{"halves_to_even_up", [] { return MakeVariantR8(3.5); }, VT_I2, S_OK, "4"},
        ChangeCase{"empty_is_zero", [] { return VARIANT(); }, VT_I4, S_OK, "0"},
        ChangeCase{"empty_is_empty_text", [] { return VARIANT(); }, VT_BSTR, S_OK, ""},
        ChangeCase{"not_a_number", [] { return MakeVariantText("12abc"); }, VT_I4,
                   DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"i2_overflow", [] { return MakeVariantI4(40000); }, VT_I2, DISP_E_OVERFLOW, ""},
        ChangeCase{"byte_overflow", [] { return MakeVariantI4(256); }, VT_UI1, DISP_E_OVERFLOW, ""},
        ChangeCase{"text_true", [] { return MakeVariantText("True"); }, VT_BOOL, S_OK, "True"},
        ChangeCase{"date_number", [] { return MakeVariantDate(38849.5); }, VT_R8, S_OK, "38849.5"}),
    corvane_test::CaseName());

TEST(Variant, ByReferenceReadsThroughAndOwnsNothing) {
  int16_t value = -1;
  VARIANT ref;
  ref.vt = VT_I2 | VT_BYREF;
  ref.piVal = &value;
  int32_t read = 0;
  EXPECT_TRUE(VariantToI4(ref, read));
  EXPECT_EQ(read, -1);
  BSTR text = SysAllocString("byref");
  VARIANT textRef;
  textRef.vt = VT_BSTR | VT_BYREF;
  textRef.pbstrVal = &text;
  std::string out;
  EXPECT_TRUE(VariantToText(textRef, out));
  EXPECT_EQ(out, "byref");
  VariantClear(&textRef);
  EXPECT_EQ(BstrToString(text), "byref");
  SysFreeString(text);
}

TEST(Variant, ChangeInPlaceFreesTheOldText) {
  VARIANT v = MakeVariantText("12");
  EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 12);
}

TEST(Guid, TextRoundTrip) {
  const GUID g{0x5B7E2C41, 0x9D3A, 0x4F6B, {0x8E, 0x21, 0x47, 0xC3, 0x6A, 0x0D, 0x91, 0xF2}};
  EXPECT_EQ(GuidToString(g), "{5B7E2C41-9D3A-4F6B-8E21-47C36A0D91F2}");
  GUID parsed;
  ASSERT_TRUE(GuidFromString("{5b7e2c41-9d3a-4f6b-8e21-47c36a0d91f2}", parsed));
  EXPECT_EQ(parsed, g);
  EXPECT_FALSE(GuidFromString("{5B7E2C41-9D3A-4F6B-8E21-47C36A0D91F}", parsed));
  EXPECT_FALSE(GuidFromString("{5B7E2C41-9D3A-4F6B-8E21-47C36A0D91FG}", parsed));
}

}  // namespace
