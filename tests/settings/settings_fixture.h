// A sandboxed drive table with settings.ini in c:\corvane\, and helpers to read and write it
// byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/files.h"
#include "settings/option_table.h"
#include "tests/test_data.h"

class SettingsFixture : public ::testing::Test {
 protected:
  static constexpr const char* kFile = "c:\\corvane\\settings.ini";

  void SetUp() override {
    char pattern[] = "/tmp/settings-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/corvane");
    std::filesystem::create_directories(root_ + "-win");
    win::SetDriveTable("c:=" + root_ + ";c:\\windows=" + root_ + "-win");
  }
  void TearDown() override {
    win::SetDriveTable("");
    std::filesystem::remove_all(root_);
    std::filesystem::remove_all(root_ + "-win");
  }
  std::string HostFile() const { return root_ + "/corvane/settings.ini"; }
  std::string FileText() const { return corvane_test::ReadAll(HostFile()); }
  void WriteFile(const std::string& bytes) const {
    std::ofstream(HostFile(), std::ios::binary | std::ios::trunc) << bytes;
  }
  // A settings file with every key of the option table, in its order, at its default except those
  // given as "Key:=value\n" lines, which replace the default lines of the same keys.
  static std::string SettingsText(const std::string& overrides = "") {
    std::string text = "[Settings]\n";
    for (const settings::OptionRow& row : settings::OptionTable()) {
      std::string prefix = std::string(row.key) + "=";
      std::size_t at = overrides.find(prefix);
      if (at != std::string::npos && (at == 0 || overrides[at - 1] == '\n')) {
        text += overrides.substr(at, overrides.find('\n', at) - at + 1);
        continue;
      }
      text += prefix + row.defaultValue + "\n";
    }
    return text;
  }

  std::string root_;
};
