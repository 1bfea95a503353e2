#include "engine/compose_name.h"
#include "tests/case_name.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

using Names = std::vector<std::string>;

enum class Mode { Original, Custom, ExtensionOnly };

struct CompositionCase {
  const char* title;
  Names files;
  const char* master;
  const char* counter;
  Mode mode;
  const char* customExtension;
  std::vector<int> excluded;
  Names expected;
};

class CompositionTest : public EngineTest, public ::testing::WithParamInterface<CompositionCase> {};

TEST_P(CompositionTest, PreviewShowsTheComposedNames) {
  const CompositionCase& c = GetParam();
  for (const std::string& file : c.files) sandbox.MakeFile("photos\\" + file);
  form.Open("c:\\photos");
  form.txtMasterName.SetText(c.master);
  form.txtCounter.SetText(c.counter);
  if (c.mode == Mode::Custom) form.UseCustomExtension(c.customExtension);
  if (c.mode == Mode::ExtensionOnly) form.UseExtensionOnly(c.customExtension);
  for (int index : c.excluded) form.lstCurFileNames.SetSelected(index, true);

  Preview();

  EXPECT_EQ(form.NewNames(), c.expected) << c.title;
  EXPECT_TRUE(scope.Prompts().empty());
  EXPECT_TRUE(form.frmConfirm.Visible());
}

Names Numbered(int count) {
  Names names;
  for (int i = 1; i <= count; ++i)
    names.push_back((i < 10 ? "f0" : "f") + std::to_string(i) + ".jpg");
  return names;
}

const CompositionCase kCases[] = {
    {"twelve files take two digits",
     Numbered(12),
     "Holiday",
     "1",
     Mode::Original,
     "",
     {},
     {"Holiday01.jpg", "Holiday02.jpg", "Holiday03.jpg", "Holiday04.jpg", "Holiday05.jpg",
      "Holiday06.jpg", "Holiday07.jpg", "Holiday08.jpg", "Holiday09.jpg", "Holiday10.jpg",
      "Holiday11.jpg", "Holiday12.jpg"}},
    {"nine files need no padding",
     Numbered(9),
     "Holiday",
     "1",
     Mode::Original,
     "",
     {},
     {"Holiday1.jpg", "Holiday2.jpg", "Holiday3.jpg", "Holiday4.jpg", "Holiday5.jpg",
      "Holiday6.jpg", "Holiday7.jpg", "Holiday8.jpg", "Holiday9.jpg"}},
    {"counters up to 104 take three digits",
     Numbered(10),
     "Holiday",
     "95",
     Mode::Original,
     "",
     {},
     {"Holiday095.jpg", "Holiday096.jpg", "Holiday097.jpg", "Holiday098.jpg", "Holiday099.jpg",
      "Holiday100.jpg", "Holiday101.jpg", "Holiday102.jpg", "Holiday103.jpg", "Holiday104.jpg"}},
    {"start 0 with ten files ends at 9",
     Numbered(10),
     "Holiday",
     "0",
     Mode::Original,
     "",
     {},
     {"Holiday0.jpg", "Holiday1.jpg", "Holiday2.jpg", "Holiday3.jpg", "Holiday4.jpg",
      "Holiday5.jpg", "Holiday6.jpg", "Holiday7.jpg", "Holiday8.jpg", "Holiday9.jpg"}},
    {"excluded files keep their names and use no number",
     Numbered(12),
     "Holiday",
     "1",
     Mode::Original,
     "",
     {1, 5, 9},
     {"Holiday1.jpg", "f02.jpg", "Holiday2.jpg", "Holiday3.jpg", "Holiday4.jpg", "f06.jpg",
      "Holiday5.jpg", "Holiday6.jpg", "Holiday7.jpg", "f10.jpg", "Holiday8.jpg", "Holiday9.jpg"}},
    {"three files, the second excluded",
     {"a.jpg", "b.jpg", "c.jpg"},
     "Trip_",
     "1",
     Mode::Original,
     "",
     {1},
     {"Trip_1.jpg", "b.jpg", "Trip_2.jpg"}},
    {"an empty counter counts from 0",
     {"a.jpg", "b.jpg"},
     "Holiday",
     "",
     Mode::Original,
     "",
     {},
     {"Holiday0.jpg", "Holiday1.jpg"}},
    {"custom extension", {"a.doc"}, "Report", "1", Mode::Custom, "txt", {}, {"Report1.txt"}},
    {"extension only",
     {"a.b.doc", "photo.jpeg"},
     "",
     "0",
     Mode::ExtensionOnly,
     "bak",
     {},
     {"a.b.bak", "photo.bak"}},
    {"only the last extension is original",
     {"archive.tar.gz"},
     "Pack",
     "1",
     Mode::Original,
     "",
     {},
     {"Pack1.gz"}},
    {"a name without a dot has no extension",
     {"README", "notes.txt"},
     "Doc",
     "1",
     Mode::Original,
     "",
     {},
     {"Doc1.txt", "Doc2"}},
    {"extension only on a name without a dot",
     {"README"},
     "",
     "0",
     Mode::ExtensionOnly,
     "md",
     {},
     {"README.md"}},
    {"fractional counters count in whole steps",
     {"a.jpg", "b.jpg"},
     "Take",
     "1.5",
     Mode::Original,
     "",
     {},
     {"Take1.5.jpg", "Take2.5.jpg"}},
    {"fractional counters are padded by their whole part",
     {"a.jpg", "b.jpg", "c.jpg"},
     "Take",
     "9.5",
     Mode::Original,
     "",
     {},
     {"Take09.5.jpg", "Take10.5.jpg", "Take11.5.jpg"}},
    {"beyond seven digits the padding stays as it was",
     {"a.jpg", "b.jpg"},
     "Big",
     "9999999",
     Mode::Original,
     "",
     {},
     {"Big9999999.jpg", "Big10000000.jpg"}},
};

INSTANTIATE_TEST_SUITE_P(Tables, CompositionTest, ::testing::ValuesIn(kCases),
                         corvane_test::CaseName());

TEST_F(EngineTest, EmptyCounterIsWrittenAsZero) {
  sandbox.MakeFile("photos\\a.jpg");
  form.Open("c:\\photos");
  form.txtMasterName.SetText("Holiday");
  form.txtCounter.SetText("");
  Preview();
  EXPECT_EQ(form.txtCounter.Text(), "0");
}

// The rename command refuses an empty custom extension before any name is made; the
// composition itself still makes the bare dot of it, which a folder drops.
TEST_F(EngineTest, AnEmptyCustomExtensionComposesABareDot) {
  sandbox.MakeFile("photos\\a.doc");
  form.Open("c:\\photos");
  form.txtMasterName.SetText("Report");
  form.UseCustomExtension("");
  form.state.FilePos = 1;
  ComputeExtension(form.eng);
  EXPECT_EQ(form.state.ExtensionPart, ".");
}

struct SplitCase {
  const char* name;
  const char* base;
  const char* extension;
};

TEST(SplitName, BaseAndExtension) {
  const SplitCase cases[] = {{"archive.tar.gz", "archive.tar", ".gz"},
                             {".profile", "", ".profile"},
                             {"README", "README", ""},
                             {"a.b.doc", "a.b", ".doc"},
                             {"trailing.", "trailing", "."}};
  for (const SplitCase& c : cases) {
    const engine::NameParts parts = engine::SplitName(c.name);
    EXPECT_EQ(parts.base, c.base) << c.name;
    EXPECT_EQ(parts.extension, c.extension) << c.name;
  }
}

TEST(NewFolderName, DropsOneTrailingSeparator) {
  const std::pair<const char*, const char*> cases[] = {{"Trip_", "Trip"}, {"Trip-", "Trip"},
                                                       {"Trip ", "Trip"}, {"Trip__", "Trip_"},
                                                       {"Trip", "Trip"},  {"", ""}};
  for (const auto& [master, folder] : cases) EXPECT_EQ(engine::NewFolderName(master), folder);
}

TEST(CounterText, PlainDecimalWithoutExponent) {
  EXPECT_EQ(engine::CounterToText(0), "0");
  EXPECT_EQ(engine::CounterToText(10000000), "10000000");
  EXPECT_EQ(engine::CounterToText(2.5), "2.5");
  EXPECT_EQ(engine::LeadingNumber("12abc"), 12);
  EXPECT_EQ(engine::LeadingNumber(""), 0);
  EXPECT_EQ(engine::LeadingNumber("x1"), 0);
}

}  // namespace
}  // namespace engine_test
