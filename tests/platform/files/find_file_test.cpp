#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "tests/platform/files/sandbox.h"

namespace {

std::map<std::string, win::WIN32_FIND_DATAA> FindAll(const std::string& pattern,
                                                     std::vector<std::string>* order = nullptr) {
  std::map<std::string, win::WIN32_FIND_DATAA> found;
  win::WIN32_FIND_DATAA data;
  win::HANDLE h = win::FindFirstFileA(pattern.c_str(), &data);
  if (h == win::INVALID_HANDLE_VALUE) return found;
  do {
    EXPECT_LT(std::strlen(data.cFileName), size_t{win::MAX_PATH});
    found[data.cFileName] = data;
    if (order) order->push_back(data.cFileName);
  } while (win::FindNextFileA(h, &data));
  EXPECT_TRUE(win::FindClose(h));
  return found;
}

uint64_t Size(const win::WIN32_FIND_DATAA& d) {
  return (uint64_t{d.nFileSizeHigh} << 32) | d.nFileSizeLow;
}

class FindFileTest : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    MakeDir("src");
    MakeFile("src/five.txt", "12345");
    MakeFile("src/.hidden", "");
    MakeDir("src/sub");
    MakeLink("src/tosub", "sub");
    MakeLink("src/dangling", "nowhere");
    chmod(Host("src/five.txt").c_str(), 0444);
  }
};

TEST_F(FindFileTest, ListsEveryEntryWithDotsFirst) {
  std::vector<std::string> order;
  const auto found = FindAll("c:\\src\\*.*", &order);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], ".");
  EXPECT_EQ(order[1], "..");
  EXPECT_EQ(found.size(), 7u);
  const struct {
    const char* name;
    uint32_t attributes;
  } cases[] = {
      {".", win::FILE_ATTRIBUTE_DIRECTORY},
      {"..", win::FILE_ATTRIBUTE_DIRECTORY},
      {"five.txt", win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_ARCHIVE},
      {".hidden", win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_ARCHIVE},
      {"sub", win::FILE_ATTRIBUTE_DIRECTORY},
      {"tosub", win::FILE_ATTRIBUTE_REPARSE_POINT | win::FILE_ATTRIBUTE_DIRECTORY},
      // Listed, so that a copy or a delete of the tree meets it as the link it is.
      {"dangling", win::FILE_ATTRIBUTE_REPARSE_POINT | win::FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(found.count(c.name), 1u) << c.name;
    EXPECT_EQ(found.at(c.name).dwFileAttributes, c.attributes) << c.name;
  }
  EXPECT_EQ(Size(found.at("five.txt")), 5u);
  EXPECT_EQ(Size(found.at("sub")), 0u);
}

TEST_F(FindFileTest, SizesBeyondFourGigabytesUseTheHighWord) {
  const int fd = open(Host("src/big.bin").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  const off_t size = (off_t{1} << 32) + 7;
  const bool sparse = ftruncate(fd, size) == 0;
  close(fd);
  if (!sparse) GTEST_SKIP() << "no sparse files here";
  const auto found = FindAll("c:\\src\\BIG.*");
  ASSERT_EQ(found.count("big.bin"), 1u);
  EXPECT_EQ(found.at("big.bin").nFileSizeHigh, 1u);
  EXPECT_EQ(found.at("big.bin").nFileSizeLow, 7u);
}

TEST_F(FindFileTest, LastWriteTimeCountsFrom1601) {
  const timespec times[2] = {{0, UTIME_OMIT}, {86400, 500}};
  ASSERT_EQ(utimensat(AT_FDCWD, Host("src/five.txt").c_str(), times, 0), 0);
  const auto found = FindAll("c:\\src\\five.txt");
  ASSERT_EQ(found.size(), 1u);
  const win::FILETIME t = found.at("five.txt").ftLastWriteTime;
  const uint64_t ticks = (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime;
  EXPECT_EQ(ticks, (11644473600ULL + 86400ULL) * 10000000ULL + 5ULL);
}

TEST_F(FindFileTest, PatternsAndBadHandles) {
  EXPECT_EQ(FindAll("c:\\src\\*.txt").size(), 1u);
  EXPECT_TRUE(FindAll("c:\\src\\*.gif").empty());
  EXPECT_TRUE(FindAll("c:\\nothing\\*.*").empty());
  EXPECT_TRUE(FindAll("c:\\src\\..\\*.*").empty());
  win::WIN32_FIND_DATAA data;
  EXPECT_EQ(win::FindFirstFileA(nullptr, &data), win::INVALID_HANDLE_VALUE);
  EXPECT_EQ(win::FindFirstFileA("c:\\src\\*.*", nullptr), win::INVALID_HANDLE_VALUE);
  int local = 0;
  EXPECT_FALSE(win::FindNextFileA(&local, &data));
  EXPECT_FALSE(win::FindNextFileA(win::INVALID_HANDLE_VALUE, &data));
  EXPECT_FALSE(win::FindClose(&local));
  win::HANDLE h = win::FindFirstFileA("c:\\src\\*.*", &data);
  ASSERT_NE(h, win::INVALID_HANDLE_VALUE);
  EXPECT_TRUE(win::FindClose(h));
  EXPECT_FALSE(win::FindClose(h));
}

TEST_F(FindFileTest, FlaggedEntriesShowTheirBits) {
  if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes on " << root_;
  ASSERT_TRUE(
      win::SetAttributes("c:\\src\\sub", win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM));
  const auto found = FindAll("c:\\src\\*.*");
  EXPECT_EQ(found.at("sub").dwFileAttributes, win::FILE_ATTRIBUTE_DIRECTORY |
                                                  win::FILE_ATTRIBUTE_HIDDEN |
                                                  win::FILE_ATTRIBUTE_SYSTEM);
}

}  // namespace
