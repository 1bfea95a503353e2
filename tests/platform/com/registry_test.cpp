#include "platform/com/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/guid.h"
#include "tests/scoped_env.h"
#include "tests/test_data.h"

namespace {

using namespace win;

constexpr CLSID kClass{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID kLib{0x44444444, 0x5555, 0x6666, {8, 7, 6, 5, 4, 3, 2, 1}};

// A configuration folder of the test's own.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/corvane-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    configHome_.emplace("XDG_CONFIG_HOME", root_);
  }
  void TearDown() override {
    configHome_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void WriteFile(const std::string& text) {
    mkdir((root_ + "/corvane").c_str(), 0700);
    std::ofstream(RegistryFilePath(), std::ios::binary) << text;
  }
  std::string FileText() { return corvane_test::ReadAll(RegistryFilePath()); }
  std::string root_;
  std::optional<corvane_test::ScopedEnv> configHome_;
};

TEST_F(RegistryTest, WritesAndReadsBackEveryKindOfEntry) {
  ASSERT_EQ(UpdateRegistry([](Registry& r) {
              r.SetClass({kClass, "Apartment", "/opt/lib/My Server.so"});
              r.SetProgId({"My.Server.1", kClass});
              r.SetProgId({"My.Server", kClass});
              r.SetTypeLib({kLib, 1, 1, 0x409, "/opt/lib/My Server.so"});
            }),
            S_OK);
  EXPECT_EQ(RegistryFilePath(), root_ + "/corvane/registry");
  Registry read;
  ASSERT_EQ(ReadRegistry(read), S_OK);
  ASSERT_NE(read.FindClass(kClass), nullptr);
  EXPECT_EQ(read.FindClass(kClass)->library, "/opt/lib/My Server.so");
  EXPECT_EQ(read.FindClass(kClass)->threadingModel, "Apartment");
  ASSERT_NE(read.FindProgId("my.server"), nullptr) << "identifiers match without regard to case";
  EXPECT_EQ(read.FindProgId("my.server")->clsid, kClass);
  ASSERT_NE(read.FindTypeLib(kLib), nullptr);
  EXPECT_EQ(read.FindTypeLib(kLib)->minor, 1);
  EXPECT_EQ(read.FindTypeLib(kLib)->locale, 0x409u);

  // Unregistering the class takes its identifiers with it and leaves the rest.
  ASSERT_EQ(UpdateRegistry([](Registry& r) { r.RemoveClass(kClass); }), S_OK);
  ASSERT_EQ(ReadRegistry(read), S_OK);
  EXPECT_EQ(read.FindClass(kClass), nullptr);
  EXPECT_EQ(read.FindProgId("My.Server.1"), nullptr);
  EXPECT_NE(read.FindTypeLib(kLib), nullptr);
}

TEST_F(RegistryTest, MissingFileIsAnEmptyRegistry) {
  Registry read;
  EXPECT_EQ(ReadRegistry(read), S_OK);
  EXPECT_TRUE(read.classes.empty());
}

TEST_F(RegistryTest, DamagedOrHandEditedTextsAreRefusedWhole) {
  const std::string header = "corvane-registry 1\n";
  const std::string clsid = GuidToString(kClass);
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"no header", "class\t" + clsid + "\tApartment\t/lib.so\n"},
      {"other format", "corvane-registry 2\n"},
      {"unknown kind", header + "klass\t" + clsid + "\tApartment\t/lib.so\n"},
      {"bad identifier", header + "progid\tA.B\t{1234}\n"},
      {"relative library", header + "class\t" + clsid + "\tApartment\tlib.so\n"},
      {"missing field", header + "class\t" + clsid + "\t/lib.so\n"},
      {"extra field", header + "progid\tA.B\t" + clsid + "\tx\n"},
      {"bad version", header + "typelib\t" + clsid + "\t1\t409\t/lib.so\n"},
      {"bad locale", header + "typelib\t" + clsid + "\t1.1\tzz\t/lib.so\n"},
      {"cut short", header + "class\t" + clsid.substr(0, 20)},
      {"binary", header + std::string("\0\x01\x02", 3)},
  };
  for (const auto& c : cases) {
    Registry read;
    read.progIds.push_back({"Left.Over", kClass});
    EXPECT_EQ(ParseRegistry(c.text, read), REGDB_E_READREGDB) << c.why;
    EXPECT_TRUE(read.progIds.empty()) << c.why;
  }
  Registry read;
  EXPECT_EQ(ParseRegistry(header + "# a comment\n\r\nprogid\tA.B\t" + clsid + "\r\n", read), S_OK);
  EXPECT_NE(read.FindProgId("A.B"), nullptr);
}

TEST_F(RegistryTest, DamagedFileIsNeitherUsedNorReplaced) {
  const std::string damaged = "corvane-registry 1\nclass\tnonsense\n";
  WriteFile(damaged);
  Registry read;
  EXPECT_EQ(ReadRegistry(read), REGDB_E_READREGDB);
  EXPECT_EQ(UpdateRegistry([](Registry& r) { r.SetProgId({"A.B", kClass}); }), REGDB_E_READREGDB);
  EXPECT_EQ(FileText(), damaged);
}

TEST_F(RegistryTest, EntriesThatCannotBeLinesAreNotWritten) {
  WriteFile("corvane-registry 1\nprogid\tKept.One\t" + GuidToString(kClass) + "\n");
  const std::string before = FileText();
  EXPECT_EQ(UpdateRegistry([](Registry& r) {
              r.SetClass({kClass, "Apartment", "/a\nb.so"});
            }),
            REGDB_E_WRITEREGDB);
  EXPECT_EQ(UpdateRegistry([](Registry& r) {
              r.SetProgId({"Tab\tName", kClass});
            }),
            REGDB_E_WRITEREGDB);
  EXPECT_EQ(FileText(), before);
}

TEST_F(RegistryTest, RegistrationsAtOnceKeepEachOthersEntries) {
  constexpr int kWriters = 8;
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i) {
    writers.emplace_back([i] {
      CLSID clsid = kClass;
      clsid.Data1 = static_cast<uint32_t>(i);
      EXPECT_EQ(UpdateRegistry([&](Registry& r) {
                  r.SetClass({clsid, "Apartment", "/lib" + std::to_string(i) + ".so"});
                  r.SetProgId({"Server." + std::to_string(i), clsid});
                }),
                S_OK);
    });
  }
  for (std::thread& t : writers) t.join();
  Registry read;
  ASSERT_EQ(ReadRegistry(read), S_OK);
  EXPECT_EQ(read.classes.size(), static_cast<std::size_t>(kWriters));
  EXPECT_EQ(read.progIds.size(), static_cast<std::size_t>(kWriters));
  // No temporary file is left beside the registry.
  EXPECT_EQ(std::system(("test -z \"$(ls '" + root_ + "/corvane' | grep new)\"").c_str()), 0);
}

}  // namespace
