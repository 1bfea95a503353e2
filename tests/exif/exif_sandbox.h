// A temporary c: drive for the reader's tests, with the fixture pictures copied to c:\pictures
// and a program folder c:\prog for "exif.ini".
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/files.h"
#include "tests/test_data.h"

namespace exif_test {

class ExifSandbox {
 public:
  ExifSandbox() {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() / ("corvane-exif-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "c" / "pictures");
    fs::create_directories(root_ / "c" / "prog");
    fs::create_directories(root_ / "win");
    win::SetDriveTable("c:=" + (root_ / "c").string() + ";c:\\windows=" + (root_ / "win").string());
    for (const auto& entry : fs::directory_iterator(corvane_test::DataFolder() / "exif")) {
      fs::copy_file(entry.path(), root_ / "c" / "pictures" / entry.path().filename());
    }
  }
  ~ExifSandbox() {
    win::SetDriveTable("");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ExifSandbox(const ExifSandbox&) = delete;
  ExifSandbox& operator=(const ExifSandbox&) = delete;

  // The host path of a file below c:\ ("prog/exif.ini").
  std::string Host(const std::string& relative) const { return (root_ / "c" / relative).string(); }
  // Writes a file below c:\ ("prog/exif.ini").
  void Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(root_ / "c" / relative, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace exif_test
