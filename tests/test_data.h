// The committed fixtures below tests/data, and the whole of a file as the tests compare it. The
// test runner names the fixtures' folder in CORVANE_TEST_DATA; a test started by hand from the
// source folder finds it as tests/data.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace corvane_test {

inline std::filesystem::path DataFolder() {
  const char* data = std::getenv("CORVANE_TEST_DATA");
  return std::filesystem::path(data ? data : "tests/data");
}

// The bytes of a file; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace corvane_test
