#include <gtest/gtest.h>

#include <string>

#include "platform/profile/profile.h"
#include "platform/profile/profile_lines.h"
#include "tests/case_name.h"

namespace {

struct ReadCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  uint32_t size;
  std::string expected;
  bool found;
};

class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, ValueFromText) {
  const ReadCase& c = GetParam();
  bool found = !c.found;
  EXPECT_EQ(win::ProfileValueFromText(c.text, c.section, c.key, "dflt", c.size, &found),
            c.expected);
  EXPECT_EQ(found, c.found);
}

const std::string kSettings = "[Settings]\nDoBackup:=Yes\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"plain", kSettings, "Settings", "DoBackup:", 300, "Yes", true},
        ReadCase{"case_insensitive", "[settings]\ndobackup:=Yes\n", "SETTINGS", "DOBACKUP:", 300,
                 "Yes", true},
        ReadCase{"blanks_dropped", "[S]\n \t k  =  v a l \t\n", "S", "k", 300, "v a l", true},
        ReadCase{"section_blanks", "[ Corvane v5.5 ]\nPath:=c:\\x\n", "Corvane v5.5", "Path:", 300,
                 "c:\\x", true},
        ReadCase{"crlf", "[S]\r\nk=v\r\n", "S", "k", 300, "v", true},
        ReadCase{"no_final_break", "[S]\nk=v", "S", "k", 300, "v", true},
        ReadCase{"empty_text", "", "S", "k", 300, "dflt", false},
        ReadCase{"missing_section", kSettings, "Other", "DoBackup:", 300, "dflt", false},
        ReadCase{"missing_key", kSettings, "Settings", "CleanBackup:", 300, "dflt", false},
        ReadCase{"key_of_other_section", "[A]\nk=1\n[B]\nx=2\n", "B", "k", 300, "dflt", false},
        ReadCase{"key_before_any_section", "k=1\n[S]\nk=2\n", "S", "k", 300, "2", true},
        ReadCase{"comment_ignored", "[S]\n;k=1\n  ; k=3\nk=2\n", "S", "k", 300, "2", true},
        ReadCase{"first_duplicate_wins", "[S]\nk=1\nk=2\n", "S", "k", 300, "1", true},
        ReadCase{"empty_value", "[S]\nk=\n", "S", "k", 300, "", true},
        ReadCase{"equals_in_value", "[S]\nk=a=b\n", "S", "k", 300, "a=b", true},
        ReadCase{"line_without_equals", "[S]\nk\n", "S", "k", 300, "dflt", false},
        ReadCase{"unclosed_header", "[S\nk=1\n", "S", "k", 300, "dflt", false},
        ReadCase{"cut_to_size", "[S]\nk=abcdef\n", "S", "k", 4, "abc", true},
        ReadCase{"size_one", "[S]\nk=abcdef\n", "S", "k", 1, "", true},
        ReadCase{"size_zero", "[S]\nk=abcdef\n", "S", "k", 0, "", true},
        ReadCase{"default_cut", "", "S", "k", 3, "df", false},
        ReadCase{"cut_keeps_characters_whole", "[S]\nk=a\xC3\xA4\n", "S", "k", 3, "a", true},
        ReadCase{"cp1252_broken_bar",
                 "[S]\nk=a\xA6"
                 "b\n",
                 "S", "k", 300,
                 "a\xC2\xA6"
                 "b",
                 true},
        ReadCase{"utf8_broken_bar",
                 "[S]\nk=a\xC2\xA6"
                 "b\n",
                 "S", "k", 300,
                 "a\xC2\xA6"
                 "b",
                 true},
        ReadCase{"cp1252_euro", "[S]\nk=\x80\n", "S", "k", 300, "\xE2\x82\xAC", true},
        ReadCase{"cp1252_section_name", "[Caf\xE9]\nk=1\n", "Caf\xC3\xA9", "k", 300, "1", true},
        ReadCase{"byte_order_mark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", 300, "v", true},
        ReadCase{"over_long_line_ignored",
                 "[S]\nk=" + std::string(win::profile::kMaxLineBytes, 'x') + "\nj=1\n", "S", "k",
                 300, "dflt", false}),
    corvane_test::CaseName());

TEST(ProfileRead, TooManySectionsGivesDefault) {
  std::string text;
  for (std::size_t i = 0; i <= win::profile::kMaxSections; ++i)
    text += "[s" + std::to_string(i) + "]\n";
  text += "k=1\n";
  bool found = true;
  EXPECT_EQ(win::ProfileValueFromText(text, "s0", "k", "d", 10, &found), "d");
  EXPECT_FALSE(found);
}

TEST(ProfileRead, SectionAndKeyNamesInFileOrder) {
  std::string text = "[A]\nx=1\n;y=2\nz=3\n[B\xA6]\n[a]\nw=4\n";
  EXPECT_EQ(win::ProfileSectionNames(text), (std::vector<std::string>{"A", "B\xC2\xA6", "a"}));
  EXPECT_EQ(win::ProfileKeyNames(text, "a"), (std::vector<std::string>{"x", "z"}));
  EXPECT_TRUE(win::ProfileKeyNames(text, "missing").empty());
}

}  // namespace
