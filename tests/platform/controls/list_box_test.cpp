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
