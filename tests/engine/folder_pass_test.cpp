#include "engine/folder_pass.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/folder_listing.h"
#include "platform/text/case_map.h"

namespace engine_test {
namespace {

using engine::EntryOutcome;
using engine::FolderPass;

// A folder that holds files by name, renamed as the rename pass renames: never onto a name that
// another entry holds in any letter case.
class Folder {
 public:
  explicit Folder(const std::vector<std::string>& names) {
    for (const std::string& name : names) files_[name] = name;
  }
  bool Rename(const std::string& from, const std::string& to) {
    if (!files_.contains(from) || files_.contains(to)) return false;
    for (const auto& [name, origin] : files_)
      if (name != from && text::FoldCase(name) == text::FoldCase(to)) return false;
    files_[to] = files_[from];
    files_.erase(from);
    return true;
  }
  const std::map<std::string, std::string>& Files() const { return files_; }

 private:
  std::map<std::string, std::string> files_;  // name -> the name the file began with
};

FolderPass PassOf(const std::vector<std::string>& names, const std::vector<std::string>& wanted,
                  const std::vector<std::string>& others = {}) {
  engine::FolderListing listing;
  listing.read = true;
  FolderPass pass;
  for (std::size_t i = 0; i < names.size(); ++i) {
    listing.entries.push_back({names[i], true});
    listing.files.push_back(names[i]);
    engine::PassEntry entry{names[i], wanted[i]};
    entry.outcome = wanted[i] == names[i] ? EntryOutcome::Unchanged : EntryOutcome::Rename;
    pass.entries.push_back(entry);
  }
  for (const std::string& other : others) listing.entries.push_back({other, false});
  engine::SettlePass(pass, listing);
  return pass;
}

// Runs the steps on `folder`; every one must go through, and every entry must end where its
// outcome says.
void ExpectCarriedOut(const FolderPass& pass, Folder& folder, const std::string& what) {
  for (const engine::PassStep& step : pass.steps)
    ASSERT_TRUE(folder.Rename(step.from, step.to))
        << what << ": " << step.from << " -> " << step.to;
  for (const engine::PassEntry& entry : pass.entries) {
    const std::string at = entry.Shown();
    ASSERT_TRUE(folder.Files().contains(at)) << what << ": " << entry.current << " not at " << at;
    EXPECT_EQ(folder.Files().at(at), entry.current) << what;
  }
}

TEST(FolderPassTest, RenumberingRunsFromItsFarEndWithoutTemporaryNames) {
  const FolderPass pass = PassOf({"T0", "T1", "T2", "T3"}, {"T1", "T2", "T3", "T4"});
  ASSERT_EQ(pass.steps.size(), 4u);
  EXPECT_EQ(pass.steps.front().from, "T3");
  EXPECT_EQ(pass.steps.back().from, "T0");
  for (const engine::PassStep& step : pass.steps) EXPECT_FALSE(step.parked);
  Folder folder({"T0", "T1", "T2", "T3"});
  ExpectCarriedOut(pass, folder, "renumbering");
}

TEST(FolderPassTest, ASwapTakesOneTemporaryNameThatNothingElseHolds) {
  const FolderPass pass = PassOf({"a", "b"}, {"b", "a"}, {".corvane-swap-1"});
  ASSERT_EQ(pass.steps.size(), 3u);
  EXPECT_TRUE(pass.steps[0].parked);
  EXPECT_EQ(pass.steps[0].to, ".corvane-swap-2");
  EXPECT_EQ(pass.steps[2].from, ".corvane-swap-2");
  EXPECT_EQ(pass.steps[0].cycle, pass.steps[1].cycle);
  Folder folder({"a", "b", ".corvane-swap-1"});
  ExpectCarriedOut(pass, folder, "swap");
}

// Every way a handful of names can be asked for, among case twins too: whatever the plan lets
// through goes through, in an order the folder allows, and each file ends under its own name.
TEST(FolderPassTest, AnyPlanOfNamesRunsInAnOrderTheFolderAllows) {
  const std::vector<std::string> alphabet = {"a", "b", "c", "d", "e", "A", "B", "f"};
  std::mt19937 random(21);
  bool sawCycle = false, sawTwins = false;
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> pool = alphabet;
    std::shuffle(pool.begin(), pool.end(), random);
    const std::size_t count = 1 + random() % 7;
    std::vector<std::string> names(pool.begin(), pool.begin() + long(count));
    engine::OrderFiles(names);
    std::vector<std::string> wanted;
    for (std::size_t i = 0; i < count; ++i) wanted.push_back(alphabet[random() % alphabet.size()]);
    const FolderPass pass = PassOf(names, wanted);
    for (const engine::PassStep& step : pass.steps) sawCycle = sawCycle || step.parked;
    for (std::size_t i = 1; i < count; ++i)
      sawTwins = sawTwins || text::FoldCase(names[i]) == text::FoldCase(names[i - 1]);
    std::string what = "round " + std::to_string(round) + ":";
    for (std::size_t i = 0; i < count; ++i) what += " " + names[i] + "->" + wanted[i];
    Folder folder(names);
    ExpectCarriedOut(pass, folder, what);
    for (std::size_t i = 0; i < count; ++i) {
      const engine::PassEntry& entry = pass.entries[i];
      if (entry.outcome == EntryOutcome::Rename) {
        EXPECT_EQ(entry.Shown(), wanted[i]) << what;
      }
    }
    if (HasFailure()) return;
  }
  // The table of rounds reached what it is for.
  EXPECT_TRUE(sawCycle);
  EXPECT_TRUE(sawTwins);
}

}  // namespace
}  // namespace engine_test
