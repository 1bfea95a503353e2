// A sandboxed drive table with settings.ini in c:\corvane\, and helpers to read and write it
// byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/files.h"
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
  // A settings file with every key at its default except those given as "Key:=value\n" lines,
  // which replace the default lines of the same keys.
  static std::string SettingsText(const std::string& overrides = "") {
    std::string text = "[Settings]\n";
    for (const char* key :
         {"DoBackup:", "CleanBackup:", "FirstLetterUpperCase:", "StringReplacePart_old:",
          "StringReplacePart_new:", "ReadExifData:", "ExifPrefix:", "ExifSuffix:", "ExifUSDate:",
          "ExifEuroDate:", "ExifSeparChar:", "MP3IDV1Tag:", "MP3Artist:", "MP3Album:", "MP3Track:",
          "MP3Title:", "ID3V1SeparChar:", "MP3IDV2Fallback:", "NaturalOrder:"}) {
      std::string prefix = std::string(key) + "=";
      std::size_t at = overrides.find(prefix);
      if (at != std::string::npos && (at == 0 || overrides[at - 1] == '\n')) {
        text += overrides.substr(at, overrides.find('\n', at) - at + 1);
        continue;
      }
      bool text_key = prefix.find("Separ") != std::string::npos ||
                      prefix.find("StringReplace") != std::string::npos;
      text += prefix + (text_key ? "" : "No") + "\n";
    }
    return text;
  }

  std::string root_;
};
