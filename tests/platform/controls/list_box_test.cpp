#include <algorithm>

#include "platform/controls/controls.h"
#include "tests/case_name.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

struct ListForm : Form {
  ListForm() : Form("frmMain") {
    lstCurFileNames.SetSorted(true);
    lstCurFileNames.SetMultiSelect(2);
  }
  ListBox lstCurFileNames{*this, "lstCurFileNames"};
  ListBox lstNewFileNames{*this, "lstNewFileNames"};
};

class ListBoxTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    form.Show();
  }
  std::vector<std::string> Entries(const ListBox& list) const {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  }
  std::vector<int> SelectedIndexes(const ListBox& list) const {
    std::vector<int> out;
    for (int i = 0; i < list.ListCount(); ++i) {
      if (list.Selected(i)) out.push_back(i);
    }
    return out;
  }
  void Fill(ListBox& list, const std::vector<std::string>& items) {
    for (const auto& item : items) list.AddItem(item);
  }
  ListForm form;
};

struct OrderCase {
  const char* name;
  std::vector<std::string> added;
  std::vector<std::string> sorted;
};

class ListBoxOrder : public ListBoxTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ListBoxOrder, SortedListComparesWithoutRegardToCaseAndKeepsTiesInOrder) {
  Fill(form.lstCurFileNames, GetParam().added);
  EXPECT_EQ(Entries(form.lstCurFileNames), GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListBoxOrder,
    ::testing::Values(
        OrderCase{"letter_case_ties_keep_their_order",
                  {"beta.jpg", "Alpha.jpg", "alpha.jpg", "Gamma.jpg", "ALPHA.jpg"},
                  {"Alpha.jpg", "alpha.jpg", "ALPHA.jpg", "beta.jpg", "Gamma.jpg"}},
        OrderCase{"digits_sort_as_text",
                  {"IMG_10.JPG", "img_1.jpg", "Img_2.jpg"},
                  {"img_1.jpg", "IMG_10.JPG", "Img_2.jpg"}},
        // Letters beyond ASCII fold too: "Ärger" and "ärger" are equal, both after "zebra".
        OrderCase{"letters_beyond_ascii_fold",
                  {"\xC3\xA4rger", "Zebra", "\xC3\x84rger", "apfel"},
                  {"apfel", "Zebra", "\xC3\xA4rger", "\xC3\x84rger"}},
        // A byte that is not UTF-8 is kept and sorts as itself.
        OrderCase{
            "bytes_not_utf8_sort_as_themselves", {"b\xFF", "B\xFE", "a"}, {"a", "B\xFE", "b\xFF"}}),
    corvane_test::CaseName());

TEST_F(ListBoxTest, ListOrderLessMatchesTheListsOrder) {
  EXPECT_FALSE(ListOrderLess("ABC", "abc"));
  EXPECT_FALSE(ListOrderLess("abc", "ABC"));
  EXPECT_TRUE(ListOrderLess("abc", "ABD"));
  EXPECT_TRUE(ListOrderLess("\xCE\xB1", "\xCE\x92"));  // Greek alpha before capital beta
}

// Numbers by value: each case's names, added in the order given, settle into the order shown.
struct NumbersCase {
  const char* name;
  std::vector<std::string> added;
  std::vector<std::string> listed;
};

class NumbersByValueTest : public ListBoxTest, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(NumbersByValueTest, TheListCountsNumbersByValue) {
  const NumbersCase& c = GetParam();
  ListBox& list = form.lstCurFileNames;
  list.SetNumbersByValue(true);
  Fill(list, c.added);
  EXPECT_EQ(Entries(list), c.listed);
  std::vector<std::string> sorted = c.added;
  std::stable_sort(sorted.begin(), sorted.end(), NumbersByValueLess);
  EXPECT_EQ(sorted, c.listed) << "NumbersByValueLess is the list's order";
}

const NumbersCase kNumbersCases[] = {
    {"Digits",
     {"file_10.jpg", "file_2.jpg", "file_1.jpg", "file_100.jpg", "file_9.jpg"},
     {"file_1.jpg", "file_2.jpg", "file_9.jpg", "file_10.jpg", "file_100.jpg"}},
    {"SeveralNumbersInAName",
     {"v1.10.2", "v1.9.10", "v1.9.2", "v10.0.0", "v2.0.0"},
     {"v1.9.2", "v1.9.10", "v1.10.2", "v2.0.0", "v10.0.0"}},
    // Equal in value: the one whose digits come first in the text order leads.
    {"LeadingZeros",
     {"a1", "a001", "a0", "a01", "a000", "a2", "a010"},
     {"a0", "a000", "a001", "a01", "a1", "a2", "a010"}},
    // Case is folded as in the plain order: names that differ in case keep their order of
    // addition.
    {"MixedCase",
     {"IMG_10.JPG", "img_9.jpg", "Img_9.JPG", "img_10.jpg", "IMG_100.jpg"},
     {"img_9.jpg", "Img_9.JPG", "IMG_10.JPG", "img_10.jpg", "IMG_100.jpg"}},
    // A number stands where a digit would: after ".", "-" and a blank, before "_" and letters.
    {"NumbersBesideOtherCharacters",
     {"a_1", "a1", "a.1", "a-1", "a 1", "ab", "a"},
     {"a", "a 1", "a-1", "a.1", "a1", "a_1", "ab"}},
    {"LongerThanAnyInteger",
     {"x123456789012345678901234567890", "x99999999999999999999", "x3"},
     {"x3", "x99999999999999999999", "x123456789012345678901234567890"}},
    // Bytes that are not UTF-8 compare as themselves, the numbers after them by value.
    {"NotUtf8",
     {"\xff\xfe" "10.jpg", "caf\xe9 2.jpg", "\xff\xfe" "9.jpg", "caf\xe9 10.jpg"},
     {"caf\xe9 2.jpg", "caf\xe9 10.jpg", "\xff\xfe" "9.jpg", "\xff\xfe" "10.jpg"}},
    {"Utf8Letters",
     {"\xC3\x89t\xC3\xA9 10", "\xC3\xA9t\xC3\xA9 9"},
     {"\xC3\xA9t\xC3\xA9 9", "\xC3\x89t\xC3\xA9 10"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumbersByValueTest, ::testing::ValuesIn(kNumbersCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switching the order sorts the entries already there once, and the selection and ListIndex
// stay on their entries.
TEST_F(ListBoxTest, SwitchingToNumbersByValueResortsAndKeepsTheSelection) {
  ListBox& list = form.lstCurFileNames;
  Fill(list, {"f10", "f9", "f100"});
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"f10", "f100", "f9"}));
  list.SetSelected(2, true);  // f9
  list.SetListIndex(0);       // f10
  list.SetNumbersByValue(true);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"f9", "f10", "f100"}));
  EXPECT_EQ(SelectedIndexes(list), std::vector<int>{0});
  EXPECT_EQ(list.ListIndex(), 1);
  list.SetNumbersByValue(false);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"f10", "f100", "f9"}));
}

TEST_F(ListBoxTest, UnsortedListKeepsTheOrderOfAddition) {
  Fill(form.lstNewFileNames, {"b", "A", "a"});
  EXPECT_EQ(Entries(form.lstNewFileNames), (std::vector<std::string>{"b", "A", "a"}));
}

// Thirty thousand additions settle into one sorted list, and the view hears of the whole batch
// once; additions after a read form a new batch that merges into the settled order.
TEST_F(ListBoxTest, ManyAdditionsSettleOnceAndNotifyOnce) {
  testing::CountingObserver view;
  form.Attach(&view);
  std::vector<std::string> expected;
  for (int i = 29999; i >= 0; --i) {
    const std::string name = (i % 2 ? "File" : "file") + std::to_string(100000 + i) + ".jpg";
    form.lstCurFileNames.AddItem(name);
    expected.push_back(name);
  }
  EXPECT_EQ(view.Count(Aspect::Items), 1);
  std::stable_sort(expected.begin(), expected.end(), ListOrderLess);
  EXPECT_EQ(Entries(form.lstCurFileNames), expected);

  form.lstCurFileNames.AddItem("a-first.jpg");
  form.lstCurFileNames.AddItem("zz-last.jpg");
  EXPECT_EQ(view.Count(Aspect::Items), 2);
  EXPECT_EQ(form.lstCurFileNames.ListCount(), 30002);
  EXPECT_EQ(form.lstCurFileNames.List(0), "a-first.jpg");
  EXPECT_EQ(form.lstCurFileNames.List(30001), "zz-last.jpg");
  form.Detach(&view);
}

TEST_F(ListBoxTest, ExtendedSelectionFollowsPlainCtrlAndShiftClicks) {
  ListBox& list = form.lstCurFileNames;
  Fill(list, {"a", "b", "c", "d", "e", "f"});
  int clicks = 0;
  list.Click = [&] { ++clicks; };

  list.UserSelect(1, 0);
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{1}));
  list.UserSelect(3, vbCtrlMask);
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{1, 3}));
  list.UserSelect(1, vbCtrlMask);  // Ctrl+click unselects one entry
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{3}));
  list.UserSelect(5, vbShiftMask);  // range from the anchor, the entry Ctrl+clicked last
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{1, 2, 3, 4, 5}));
  list.UserSelect(0, vbShiftMask);  // same anchor, other direction
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{0, 1}));
  list.UserSelect(3, vbShiftMask | vbCtrlMask);  // adds a range, keeps the rest
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{0, 1, 2, 3}));
  list.UserSelect(4, 0);
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{4}));
  EXPECT_EQ(list.SelCount(), 1);
  EXPECT_EQ(list.ListIndex(), 4);
  EXPECT_EQ(clicks, 7);
  list.UserSelect(99, 0);  // below the last entry: nothing happens
  EXPECT_EQ(clicks, 7);
}

TEST_F(ListBoxTest, SingleSelectionIsTheListIndex) {
  ListBox& list = form.lstNewFileNames;
  Fill(list, {"a", "b", "c"});
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  list.UserSelect(2, vbCtrlMask);
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{2}));
  list.SetListIndex(0);
  list.SetListIndex(0);
  EXPECT_EQ(clicks, 2);  // a click, then one change of ListIndex
  list.SetSelected(1, true);
  EXPECT_EQ(list.ListIndex(), 1);
  list.SetSelected(1, false);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.SelCount(), 0);
}

TEST_F(ListBoxTest, OutOfRangeIndexesAreHarmless) {
  ListBox& list = form.lstCurFileNames;
  Fill(list, {"a", "b"});
  for (int index : {-2, -1, 2, 1000}) {
    EXPECT_EQ(list.List(index), "") << index;
    EXPECT_FALSE(list.Selected(index)) << index;
    list.SetSelected(index, true);
    list.RemoveItem(index);
  }
  list.SetListIndex(5);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.SelCount(), 0);
}

TEST_F(ListBoxTest, ListIndexAndSelectionStayOnTheirEntries) {
  ListBox& list = form.lstCurFileNames;
  Fill(list, {"m", "x"});
  list.UserSelect(0, 0);
  list.AddItem("a");  // sorts in front of "m"
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(list.List(list.ListIndex()), "m");
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{1}));
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 0);
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"x"}));
}

TEST_F(ListBoxTest, ClearEmptiesTheListAndTellsTheViewOnce) {
  testing::CountingObserver view;
  form.Attach(&view);
  ListBox& list = form.lstCurFileNames;
  Fill(list, {"a", "b", "c"});
  list.UserSelect(1, 0);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.SelCount(), 0);
  EXPECT_EQ(view.Count(Aspect::Items), 2);  // the filling, then the clearing
  form.Detach(&view);
}

TEST_F(ListBoxTest, SortingAnExistingListKeepsTheSelection) {
  ListBox& list = form.lstNewFileNames;
  list.SetMultiSelect(2);
  Fill(list, {"c", "a", "b"});
  list.UserSelect(0, 0);
  list.SetSorted(true);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{2}));
  EXPECT_EQ(list.ListIndex(), 2);
}

}  // namespace
}  // namespace vb
