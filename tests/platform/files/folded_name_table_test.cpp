// The rename pass's table of folded names keeps every record through its growth, and tells a
// name it holds from one that only shares a prefix or a length with it.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/folded_name_table.h"

namespace {

TEST(FoldedNameTableTest, KeepsEveryRecordThroughGrowth) {
  win::detail::FoldedNameTable<int> table;
  constexpr int kNames = 20000;  // many times the first size
  for (int i = 0; i < kNames; ++i) table["img_" + std::to_string(i) + ".jpg"] = i + 1;
  for (int i = 0; i < kNames; ++i) {
    const int* record = table.Find("img_" + std::to_string(i) + ".jpg");
    ASSERT_NE(record, nullptr) << i;
    EXPECT_EQ(*record, i + 1) << i;
  }
  for (const char* absent : {"img_.jpg", "img_1.jp", "img_20000.jpg", "mg_1.jpg", ""}) {
    EXPECT_EQ(table.Find(absent), nullptr) << absent;
  }
  // A name added again is the same entry.
  table["img_7.jpg"] += 100;
  EXPECT_EQ(*table.Find("img_7.jpg"), 108);

  table.Clear();
  EXPECT_EQ(table.Find("img_7.jpg"), nullptr);
  table["img_7.jpg"] = 3;
  EXPECT_EQ(*table.Find("img_7.jpg"), 3);
}

}  // namespace
