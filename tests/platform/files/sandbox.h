// A temporary drive table for one test: c: and c:\windows live in a fresh folder, and so does
// the user's data folder (the Trash). Host helpers build and inspect the layout directly.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/files.h"

class Sandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/corvane-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    c_ = root_ + "/c";
    windows_ = root_ + "/win";
    data_ = root_ + "/data";
    ASSERT_EQ(mkdir(c_.c_str(), 0755), 0);
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldData_ = old;
    hadData_ = std::getenv("XDG_DATA_HOME") != nullptr;
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    win::SetDriveTable("c:=" + c_ + ";c:\\windows=" + windows_);
    win::ClearFaults();
    win::ForceRenameFallback(false);
  }

  void TearDown() override {
    win::ClearFaults();
    win::ForceRenameFallback(false);
    win::SimulateNoExtendedAttributes(false);
    win::SetAppPath("");
    if (hadData_) {
      setenv("XDG_DATA_HOME", oldData_.c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    // Read-only folders would stop the removal, so every folder is made writable first.
    nftw(
        root_.c_str(),
        [](const char* p, const struct stat* s, int type, FTW*) {
          if (type == FTW_D || type == FTW_DNR) chmod(p, (s->st_mode & 07777) | S_IRWXU);
          return 0;
        },
        16, FTW_PHYS);
    nftw(
        root_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }

  std::string Host(const std::string& rel) const { return rel.empty() ? c_ : c_ + "/" + rel; }

  void MakeFile(const std::string& rel, const std::string& content = "data") const {
    std::ofstream out(Host(rel), std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << rel;
  }
  void MakeDir(const std::string& rel) const {
    ASSERT_EQ(mkdir(Host(rel).c_str(), 0755), 0) << rel;
  }
  void MakeLink(const std::string& rel, const std::string& target) const {
    ASSERT_EQ(symlink(target.c_str(), Host(rel).c_str()), 0) << rel;
  }
  std::string Content(const std::string& rel) const { return ContentOf(Host(rel)); }
  static std::string ContentOf(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& rel) const {
    struct stat st {};
    return lstat(Host(rel).c_str(), &st) == 0;
  }
  bool IsLink(const std::string& rel) const {
    struct stat st {};
    return lstat(Host(rel).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  // Names in a host folder, "." and ".." left out.
  std::set<std::string> Names(const std::string& rel) const;

  // User extended attributes on the sandbox's file system.
  bool XattrsSupported() const {
    const std::string probe = root_ + "/xattr-probe";
    std::ofstream(probe) << "x";
    const bool ok = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    unlink(probe.c_str());
    return ok;
  }

  std::string root_, c_, windows_, data_;
  std::string oldData_;
  bool hadData_ = false;
};

#include <dirent.h>

inline std::set<std::string> Sandbox::Names(const std::string& rel) const {
  std::set<std::string> names;
  DIR* dir = opendir(Host(rel).c_str());
  if (dir == nullptr) return names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}
