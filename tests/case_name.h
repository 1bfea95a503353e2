// Names the cases of a parameterised test after their table entries, so that a run lists
// "Tables/CompositionTest.PreviewShowsTheComposedNames/twelve_files_take_two_digits" instead of
// the bytes of the parameter.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace corvane_test {

// The entry's `name`, else its `title`, with every character that a test name may not hold
// (anything but letters, digits and "_") turned into "_".
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string text;
    if constexpr (requires { info.param.name; }) {
      text = info.param.name;
    } else {
      text = info.param.title;
    }
    for (char& c : text) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return text;
  }
};

}  // namespace corvane_test
