#include <gtest/gtest.h>

#include <string>

#include "platform/profile/profile.h"
#include "tests/case_name.h"

namespace {

struct EditCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

class ProfileEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileEditTest, EditsOnlyWhatItMust) {
  const EditCase& c = GetParam();
  std::string text = c.before;
  ASSERT_TRUE(win::EditProfileText(text, c.section, c.key, c.value));
  EXPECT_EQ(text, c.after);
  if (c.key && c.value) {
    bool found = false;
    EXPECT_EQ(win::ProfileValueFromText(text, c.section, c.key, "", 1024, &found), c.value);
    EXPECT_TRUE(found);
  }
}

const std::string kThree = "[A]\na=1\n[S]\nk=1\nj=2\n[B]\nb=3\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileEditTest,
    ::testing::Values(
        EditCase{"creates_file_text", "", "S", "k", "v", "[S]\nk=v\n"},
        EditCase{"replaces_in_place", kThree, "S", "k", "9", "[A]\na=1\n[S]\nk=9\nj=2\n[B]\nb=3\n"},
        EditCase{"replace_keeps_key_spelling_and_breaks", "; c\r\n[s]\r\n  K: = old ; x\r\nz=1\r\n",
                 "S", "k:", "new", "; c\r\n[s]\r\n  K: =new\r\nz=1\r\n"},
        EditCase{"replace_keeps_foreign_bytes", "[S]\nx=\xA6\xFF\nk=1\n", "S", "k", "\xC2\xA6",
                 "[S]\nx=\xA6\xFF\nk=\xC2\xA6\n"},
        EditCase{"adds_key_before_blank_lines", "[S]\na=1\n\n[B]\nb=1\n", "s", "k", "v",
                 "[S]\na=1\nk=v\n\n[B]\nb=1\n"},
        EditCase{"adds_key_after_comment", "[S]\na=1\n; note\n[B]\n", "S", "k", "v",
                 "[S]\na=1\n; note\nk=v\n[B]\n"},
        EditCase{"adds_key_without_final_break", "[S]\na=1", "S", "k", "v", "[S]\na=1\nk=v\n"},
        EditCase{"adds_key_to_empty_section", "[S]", "S", "k", "v", "[S]\nk=v\n"},
        EditCase{"adds_section_without_final_break", "[A]\na=1", "S", "k", "v",
                 "[A]\na=1\n[S]\nk=v\n"},
        EditCase{"adds_with_file_line_breaks", "[A]\r\na=1\r\n", "S", "k", "v",
                 "[A]\r\na=1\r\n[S]\r\nk=v\r\n"},
        EditCase{"keeps_byte_order_mark", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "2",
                 "\xEF\xBB\xBF[S]\nk=2\n"},
        EditCase{"empty_value", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
        EditCase{"removes_key", "[S]\na=1\nk=2\nb=3\n", "S", "K", nullptr, "[S]\na=1\nb=3\n"},
        EditCase{"removes_last_key_without_break", "[S]\na=1\nk=2", "S", "k", nullptr,
                 "[S]\na=1\n"},
        EditCase{"remove_missing_key_changes_nothing", kThree, "S", "zz", nullptr, kThree},
        EditCase{"remove_in_missing_section_changes_nothing", kThree, "Q", "a", nullptr, kThree},
        EditCase{"removes_section", "[A]\na=1\n[S]\nk=1\n; c\n\n[B]\nb=1\n", "s", nullptr, nullptr,
                 "[A]\na=1\n[B]\nb=1\n"},
        EditCase{"removes_last_section", "[A]\na=1\n[S]\nk=1", "S", nullptr, nullptr, "[A]\na=1\n"},
        EditCase{"removes_first_section_keeps_mark", "\xEF\xBB\xBF[S]\nk=1\n[B]\n", "S", nullptr,
                 nullptr, "\xEF\xBB\xBF[B]\n"}),
    corvane_test::CaseName());

struct RefusedCase {
  const char* section;
  const char* key;
  const char* value;
};

TEST(ProfileEdit, RefusesWhatCouldNotBeReadBack) {
  const RefusedCase cases[] = {
      {nullptr, "k", "v"}, {"", "k", "v"},
      {"S]", "k", "v"},    {"S\n[T", "k", "v"},
      {"S", "", "v"},      {"S", "k=x", "v"},
      {"S", "k\nx", "v"},  {"S", ";k", "v"},
      {"S", "[k", "v"},    {"S", "k", "v\nDoBackup:=Yes"},
      {"S", "k", "v\r"},   {" S", "k", "v"},
      {"S", "k ", "v"},
  };
  const std::string before = "[S]\nk=1\n";
  for (const RefusedCase& c : cases) {
    std::string text = before;
    EXPECT_FALSE(win::EditProfileText(text, c.section, c.key, c.value))
        << (c.section ? c.section : "(null)") << " / " << c.key << " / " << c.value;
    EXPECT_EQ(text, before);
  }
}

}  // namespace
