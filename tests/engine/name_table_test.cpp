#include "engine/name_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A table made for none grows many times; every name keeps its number through the growth, and
// names that differ in one byte, in length only or not at all are told apart as they should be.
TEST(NameTable, NumbersSurviveGrowthAndNamesStayApart) {
  engine::NameTable table;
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
  EXPECT_EQ(table.Find("name"), engine::NameTable::kNone);
  EXPECT_EQ(table.Find("name5000"), engine::NameTable::kNone);
  EXPECT_EQ(table.Find("Name1"), engine::NameTable::kNone);
  EXPECT_EQ(table.Add(""), kNames);
  EXPECT_EQ(table.Find(""), kNames);
  EXPECT_EQ(table.size(), std::size_t(kNames) + 1);
}

}  // namespace
