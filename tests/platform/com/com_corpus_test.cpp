// Replays the fuzz corpora of the class registry and the type-library reader, so that every input
// the fuzzers kept stays a test of the sanitizer build.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/registry.h"
#include "platform/com/type_library.h"
#include "tests/test_data.h"

namespace {

using namespace win;

std::vector<std::pair<std::string, std::string>> Corpus(const char* name) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(corvane_test::DataFolder() / "fuzz" / name)) {
    files.emplace_back(entry.path().filename().string(), corvane_test::ReadAll(entry.path()));
  }
  return files;
}

TEST(ComCorpus, RegistryTextsReadOrAreRefusedWhole) {
  const auto files = Corpus("registry");
  ASSERT_FALSE(files.empty());
  for (const auto& [name, text] : files) {
    Registry registry;
    const HRESULT hr = ParseRegistry(text, registry);
    if (hr != S_OK) {
      EXPECT_EQ(hr, REGDB_E_READREGDB) << name;
      EXPECT_TRUE(registry.classes.empty()) << name;
      continue;
    }
    std::string written;
    EXPECT_TRUE(FormatRegistry(registry, written)) << name;
    Registry again;
    EXPECT_EQ(ParseRegistry(written, again), S_OK) << name;
    EXPECT_EQ(again.progIds.size(), registry.progIds.size()) << name;
  }
}

TEST(ComCorpus, TypeLibrariesDecodeWithinBounds) {
  const auto files = Corpus("typelib");
  ASSERT_FALSE(files.empty());
  int decoded = 0;
  for (const auto& [name, bytes] : files) {
    TypeLibrary library;
    if (DecodeTypeLibrary(bytes, library) != S_OK) continue;
    EXPECT_EQ(EncodeTypeLibrary(library), bytes) << name;
    ++decoded;
  }
  EXPECT_GT(decoded, 0) << "the library's own type library is in the corpus";
}

}  // namespace
