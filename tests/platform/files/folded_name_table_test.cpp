// The table of folded names keeps every name's number, and so the record its caller keeps by that
// number, through its growth; and it tells a name it holds from one that only shares a prefix or a
// length with it.
#include "platform/files/folded_name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FoldedNameTableTest, KeepsEveryRecordThroughGrowth) {
  win::FoldedNameTable table;
  std::vector<int> records;
  constexpr int kNames = 20000;  // many times the first size
  for (int i = 0; i < kNames; ++i) {
    const int32_t id = table.Add("img_" + std::to_string(i) + ".jpg");
    ASSERT_EQ(size_t(id), records.size()) << i;
    records.push_back(i + 1);
  }
  for (int i = 0; i < kNames; ++i) {
    const int32_t id = table.Find("img_" + std::to_string(i) + ".jpg");
    ASSERT_NE(id, win::FoldedNameTable::kNone) << i;
    EXPECT_EQ(records[size_t(id)], i + 1) << i;
  }
  for (const char* absent : {"img_.jpg", "img_1.jp", "img_20000.jpg", "mg_1.jpg", ""}) {
    EXPECT_EQ(table.Find(absent), win::FoldedNameTable::kNone) << absent;
  }
  // A name added again is the same entry.
  records[size_t(table.Add("img_7.jpg"))] += 100;
  EXPECT_EQ(records[size_t(table.Find("img_7.jpg"))], 108);

  table.Reset();
  EXPECT_EQ(table.Find("img_7.jpg"), win::FoldedNameTable::kNone);
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Add("img_7.jpg"), 0);
  EXPECT_EQ(table.Find("img_7.jpg"), 0);
}

// A table made for none grows many times; every name keeps its number through the growth, and
// names that differ in one byte, in length only or not at all are told apart as they should be.
TEST(FoldedNameTableTest, NumbersSurviveGrowthAndNamesStayApart) {
  win::FoldedNameTable table;
  constexpr int kNames = 5000;
  for (int i = 0; i < kNames; ++i) {
    bool added = false;
    EXPECT_EQ(table.Add("name" + std::to_string(i), &added), i);
    EXPECT_TRUE(added);
  }
  bool added = true;
  EXPECT_EQ(table.Add("name17", &added), 17);
  EXPECT_FALSE(added);
  for (int i = 0; i < kNames; ++i) EXPECT_EQ(table.Find("name" + std::to_string(i)), i);
  EXPECT_EQ(table.Find("name"), win::FoldedNameTable::kNone);
  EXPECT_EQ(table.Find("name5000"), win::FoldedNameTable::kNone);
  EXPECT_EQ(table.Find("Name1"), win::FoldedNameTable::kNone);
  EXPECT_EQ(table.Add(""), kNames);
  EXPECT_EQ(table.Find(""), kNames);
  EXPECT_EQ(table.size(), std::size_t(kNames) + 1);
}

// The lookups that fetch their slots ahead give every name the number one lookup at a time gives
// it: through the table's growth in the middle of them, with names made on the spot (kept by the
// table until their turn), for fewer names than it looks ahead, and for a name met twice in one
// run.
TEST(FoldedNameTableTest, LookupsAheadNumberAsOneAtATime) {
  for (const int count : {0, 1, 7, 16, 17, 5000}) {
    win::FoldedNameTable ahead;
    win::FoldedNameTable alone;
    std::vector<int32_t> numbers;
    std::vector<bool> added;
    const auto nameOf = [](std::size_t i) { return "File_" + std::to_string(i % 4001) + ".MP3"; };
    ahead.AddEach(std::size_t(count), nameOf, [&](std::size_t i, int32_t id, bool isNew) {
      ASSERT_EQ(i, numbers.size());
      numbers.push_back(id);
      added.push_back(isNew);
    });
    ASSERT_EQ(numbers.size(), std::size_t(count));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      bool isNew = false;
      EXPECT_EQ(numbers[i], alone.Add(nameOf(i), &isNew)) << count << " " << i;
      EXPECT_EQ(added[i], isNew) << count << " " << i;
    }
    EXPECT_EQ(ahead.size(), alone.size());
    const auto probe = [](std::size_t i) -> std::string {
      return i % 2 == 0 ? "File_" + std::to_string(i) + ".MP3"
                        : "file_" + std::to_string(i) + ".mp3";
    };
    std::size_t asked = 0;
    ahead.FindEach(std::size_t(2 * count), probe, [&](std::size_t i, int32_t id) {
      EXPECT_EQ(i, asked++);
      EXPECT_EQ(id, alone.Find(probe(i))) << count << " " << i;
    });
    EXPECT_EQ(asked, std::size_t(2 * count));
  }
}

}  // namespace
