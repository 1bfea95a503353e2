#include "engine/filtering.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

TEST(ProperCase, WordsStartOnlyAfterBlanksAndControlCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"my photo.JPG", "My Photo.jpg"},
      {"NEW-york.TXT", "New-york.txt"},
      {"snake_case.Name", "Snake_case.name"},
      {"two  blanks", "Two  Blanks"},
      {"tab\tline\nend", "Tab\tLine\nEnd"},
      {"\xC3\x89"
       "COLE \xC3\xA9t\xC3\xA9",
       "\xC3\x89"
       "cole \xC3\x89t\xC3\xA9"},  // ÉCOLE été
      {"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90",
       "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},  // МОСКВА
      {"\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
       "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},  // αθήνα
      {"stra\xC3\x9f"
       "e",
       "Stra\xC3\x9f"
       "e"},
      {"1st PLACE", "1st Place"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(engine::ProperCase(text), expected) << text;
}

TEST(ProperCase, InvalidBytesPassUnchangedAndNothingIsSplit) {
  // A lone continuation byte, a cut two-byte sequence at the end, and Windows-1252 "é".
  const std::string text =
      "A\x80"
      "B \xE9T\xC3";
  EXPECT_EQ(engine::ProperCase(text),
            "A\x80"
            "b \xE9t\xC3");
  EXPECT_EQ(engine::LowerCase("C:\\Photos\\\xC3\x89T\xC3\x89"), "c:\\photos\\\xC3\xA9t\xC3\xA9");
}

struct FilterCase {
  const char* title;
  const char* old;
  const char* replacement;
  const char* casing;
  const char* file;
  const char* expected;
};

class FilterOnlyTest : public EngineTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterOnlyTest, RulesAloneRenameTheWholeName) {
  const FilterCase& c = GetParam();
  sandbox.MakeFile(std::string("docs\\") + c.file);
  form.Open("c:\\docs");
  form.UseFilteringOnly();
  form.settings.StringReplacePart_old = c.old;
  form.settings.StringReplacePart_new = c.replacement;
  form.settings.FirstLetterUpperCase = c.casing;
  Preview();
  ASSERT_EQ(form.NewNames().size(), 1u) << c.title;
  EXPECT_EQ(form.NewNames()[0], c.expected) << c.title;
}

const FilterCase kFilterCases[] = {
    {"replacement then casing", "_", " ", "Yes", "my_photo.JPG", "My Photo.jpg"},
    {"casing alone", "", "", "Yes", "NEW-york.TXT", "New-york.txt"},
    {"case-sensitive replacement", "Img", "Pic", "No", "img001.jpg", "img001.jpg"},
    {"a stored blank removes blanks", "\xC2\xA6", "", "No", "my trip 1.jpg", "mytrip1.jpg"},
    {"no old text, no replacement", "", "x", "No", "a b.jpg", "a b.jpg"},
    {"casing is not Yes unless exactly Yes", "", "", "yes", "ABC.JPG", "ABC.JPG"},
    {"non-ASCII letters", "", "", "Yes",
     "\xC3\x89"
     "COLE \xC3\xA9t\xC3\xA9.TXT",
     "\xC3\x89"
     "cole \xC3\x89t\xC3\xA9.txt"},
};

INSTANTIATE_TEST_SUITE_P(Tables, FilterOnlyTest, ::testing::ValuesIn(kFilterCases),
                         corvane_test::CaseName());

TEST_F(EngineTest, MasterNameModeFiltersTheStemOnly) {
  sandbox.MakeFile("trip\\a.JPG");
  sandbox.MakeFile("trip\\b.JPG");
  form.Open("c:\\trip");
  form.txtMasterName.SetText("my trip ");
  form.txtCounter.SetText("9");
  form.settings.FirstLetterUpperCase = "Yes";
  form.settings.StringReplacePart_old = "trip";
  form.settings.StringReplacePart_new = "tour\xC2\xA6x";
  Preview();
  // The counter and the extension are never filtered; the blank stands where "¦" was stored.
  EXPECT_EQ(form.NewNames(), (std::vector<std::string>{"My Tour X 09.JPG", "My Tour X 10.JPG"}));
  // The options record now holds the decoded text, and the master name is kept between files.
  EXPECT_EQ(form.settings.StringReplacePart_new, "tour x");
  EXPECT_EQ(form.state.WorkName, "my trip ");
}

TEST_F(EngineTest, FilteringNeverAppliesToExtensionOnlyMode) {
  sandbox.MakeFile("docs\\a_b.doc");
  form.Open("c:\\docs");
  form.UseExtensionOnly("bak");
  form.settings.StringReplacePart_old = "_";
  form.settings.StringReplacePart_new = " ";
  form.settings.FirstLetterUpperCase = "Yes";
  Preview();
  EXPECT_EQ(form.NewNames(), std::vector<std::string>{"a_b.bak"});
}

}  // namespace
}  // namespace engine_test
