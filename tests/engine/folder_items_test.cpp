#include "engine/folder_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/engine/engine_test_form.h"

namespace engine_test {
namespace {

TEST(FolderItems, ListsEveryEntryOnceWithItsKindFlagAndSize) {
  Sandbox sandbox;
  sandbox.MakeFile("trip\\a.jpg", "four");
  sandbox.MakeFile("trip\\sub\\deep.txt", "x");
  sandbox.MakeFile("trip\\locked.txt", "");
  ASSERT_TRUE(win::SetAttributes("c:\\trip\\locked.txt", win::FILE_ATTRIBUTE_READONLY));
  std::filesystem::create_directory_symlink(sandbox.Host("trip\\sub"), sandbox.Host("trip\\link"));

  std::vector<engine::FolderItem> items;
  ASSERT_TRUE(engine::ReadFolderItems("c:\\trip\\", items));
  std::sort(items.begin(), items.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(items.size(), 4u);
  // A link to a folder is handled as a link: the tree walks never descend into it.
  EXPECT_EQ(items[1].name, "link");
  EXPECT_FALSE(items[1].folder);
  items.erase(items.begin() + 1);
  const struct {
    const char* name;
    bool folder;
    bool flagged;
    long long size;
  } expected[] = {
      {"a.jpg", false, false, 4},
      {"locked.txt", false, true, 0},
      {"sub", true, false, 0},
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(items[i].name, expected[i].name);
    EXPECT_EQ(items[i].folder, expected[i].folder);
    EXPECT_EQ(items[i].flagged, expected[i].flagged);
    EXPECT_EQ(items[i].size, expected[i].size);
  }
  (void)win::SetAttributes("c:\\trip\\locked.txt", win::FILE_ATTRIBUTE_NORMAL);
}

TEST(FolderItems, AMissingFolderCannotBeRead) {
  Sandbox sandbox;
  std::vector<engine::FolderItem> items{{"stale"}};
  EXPECT_FALSE(engine::ReadFolderItems("c:\\missing\\", items));
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace engine_test
