#include "exif/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FormatFixed, PatternsRoundHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {125.0, 0, "125"},
      {0.5, 0, "1"},
      {-0.5, 0, "-1"},
      {2.5, 0, "3"},
      {2.8284271, 1, "2.8"},
      {0.25, 1, "0.3"},
      {-0.04, 1, "0.0"},
      {35, 1, "35.0"},
      {0.3125, 3, "0.313"},
      {0.329, 3, "0.329"},
      {1e20, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    std::string text;
    ASSERT_TRUE(FormatFixed(c.value, c.decimals, text)) << c.value;
    EXPECT_EQ(text, c.text) << c.value;
  }
  std::string text = "kept";
  EXPECT_FALSE(FormatFixed(std::numeric_limits<double>::infinity(), 0, text));
  EXPECT_FALSE(FormatFixed(std::nan(""), 1, text));
  EXPECT_EQ(text, "kept");
}

TEST(LeadingNumber, AsTheClassicValReadsIt) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"264", 264},
               {"  12 mm", 12},
               {"-3.5x", -3.5},
               {"1e3", 1000},
               {"2e", 2},
               {".5", 0.5},
               {"abc", 0},
               {"", 0},
               {"+7", 7},
               {"-", 0},
               {"1e999", 0},
               {"000000000000264", 264},
               {"999999999999999 ", 999999999999999.0},
               {"12345678901234567", 12345678901234568.0},
               {"12.", 12}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

}  // namespace
