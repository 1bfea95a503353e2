// The engine's order of the files, numbers by value or plain: the table of names goes through
// OrderFiles, the list of current names and the pass the preview makes, whose counter follows
// the list.
#include "engine/folder_listing.h"

#include <gtest/gtest.h>

#include "settings/app_settings.h"
#include "tests/engine/engine_test_fixture.h"

namespace engine_test {
namespace {

using Names = std::vector<std::string>;

struct OrderCase {
  const char* name;
  Names names;   // in the order the folder is filled
  Names listed;  // the order numbers by value gives
};

class NumbersByValueTest : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(NumbersByValueTest, TheListAndThePlanCountNumbersByValue) {
  const OrderCase& c = GetParam();
  Names ordered = c.names;
  engine::OrderFiles(ordered, engine::FileOrder::NumbersByValue);
  EXPECT_EQ(ordered, c.listed);

  for (const std::string& name : c.names) sandbox.MakeFile("shots\\" + name, name);
  form.settings.NaturalOrder = "Yes";
  form.txtMasterName.SetText("T");
  form.Open("c:\\shots");
  const Names listed = form.CurrentNames();
  ASSERT_EQ(listed, c.listed);

  Preview();
  ASSERT_EQ(form.state.ConfirmState, 3);
  ASSERT_EQ(form.state.Pass.entries.size(), listed.size());
  const int width = listed.size() > 10 ? 2 : 1;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const engine::PassEntry& entry = form.state.Pass.entries[i];
    EXPECT_EQ(entry.current, listed[i]);
    std::string counter = std::to_string(i);
    counter.insert(0, std::size_t(width) - counter.size(), '0');
    const std::string& old = listed[i];
    EXPECT_EQ(entry.name, "T" + counter + old.substr(old.rfind('.')));
  }
}

const OrderCase kOrderCases[] = {
    {"Digits",
     {"file_10.jpg", "file_2.jpg", "file_1.jpg", "file_100.jpg", "file_9.jpg"},
     {"file_1.jpg", "file_2.jpg", "file_9.jpg", "file_10.jpg", "file_100.jpg"}},
    {"SeveralNumbersInAName",
     {"v1.10.2.txt", "v1.9.10.txt", "v1.9.2.txt", "v10.0.0.txt", "v2.0.0.txt"},
     {"v1.9.2.txt", "v1.9.10.txt", "v1.10.2.txt", "v2.0.0.txt", "v10.0.0.txt"}},
    // Equal in value: the one whose digits come first in the text order leads.
    {"LeadingZeros",
     {"a1.png", "a001.png", "a0.png", "a01.png", "a000.png", "a2.png", "a010.png"},
     {"a0.png", "a000.png", "a001.png", "a01.png", "a1.png", "a2.png", "a010.png"}},
    // Case is folded as in the plain order (names that fold alike are left to the test below: the
    // folder gives them in an order the disk decides).
    {"MixedCase",
     {"IMG_10.JPG", "img_9.jpg", "IMG_100.jpg", "Img_2.Jpg", "dsc_3.jpg"},
     {"dsc_3.jpg", "Img_2.Jpg", "img_9.jpg", "IMG_10.JPG", "IMG_100.jpg"}},
    // A number stands where a digit would: after ".", "-" and a blank, before "_" and letters.
    {"NumbersBesideOtherCharacters",
     {"a_1.x", "a1.x", "a.1.x", "a-1.x", "a 1.x", "ab.x", "a.x"},
     {"a 1.x", "a-1.x", "a.1.x", "a.x", "a1.x", "a_1.x", "ab.x"}},
    {"LongerThanAnyInteger",
     {"x123456789012345678901234567890.bin", "x99999999999999999999.bin", "x3.bin"},
     {"x3.bin", "x99999999999999999999.bin", "x123456789012345678901234567890.bin"}},
    // Bytes that are not UTF-8 compare as themselves, the numbers after them by value.
    {"NotUtf8",
     {"\xff\xfe"
      "10.jpg",
      "caf\xe9 2.jpg",
      "\xff\xfe"
      "9.jpg",
      "caf\xe9 10.jpg"},
     {"caf\xe9 2.jpg", "caf\xe9 10.jpg",
      "\xff\xfe"
      "9.jpg",
      "\xff\xfe"
      "10.jpg"}},
    {"Utf8Letters",
     {"\xC3\x89t\xC3\xA9 10.ogg", "\xC3\xA9t\xC3\xA9 9.ogg"},
     {"\xC3\xA9t\xC3\xA9 9.ogg", "\xC3\x89t\xC3\xA9 10.ogg"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumbersByValueTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain order stays the classic one, and names that fold alike keep the order they came in
// under either order.
TEST(FileOrder, ThePlainOrderIsTheTextOrderAndTwinsKeepTheirOrder) {
  Names names = {"file_10.jpg", "File_2.jpg", "file_1.jpg"};
  engine::OrderFiles(names);
  EXPECT_EQ(names, (Names{"file_1.jpg", "file_10.jpg", "File_2.jpg"}));
  for (const engine::FileOrder order :
       {engine::FileOrder::Text, engine::FileOrder::NumbersByValue}) {
    Names twins = {"B7.jpg", "b7.JPG", "A.jpg"};
    engine::OrderFiles(twins, order);
    EXPECT_EQ(twins, (Names{"A.jpg", "B7.jpg", "b7.JPG"}));
  }
}

TEST(FileOrder, TheOptionsRecordChoosesTheOrder) {
  AppSettings settings;
  EXPECT_EQ(engine::FileOrderOf(settings), engine::FileOrder::Text);
  settings.NaturalOrder = "Yes";
  EXPECT_EQ(engine::FileOrderOf(settings), engine::FileOrder::NumbersByValue);
  settings.NaturalOrder = "yes";
  EXPECT_EQ(engine::FileOrderOf(settings), engine::FileOrder::Text);
}

}  // namespace
}  // namespace engine_test
