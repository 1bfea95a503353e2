// The real program renumbering a folder that an earlier renaming numbered (each new name held by
// the next file: a chain) while song names swap places (cycles, each through a temporary name),
// killed with SIGKILL as it enters each rename of its pass, then `corvane recover`: --yes gives
// every file its old name back, --keep leaves each file under its old or its new name, never
// under a temporary one.
#include <fstream>
#include <string>
#include <vector>

#include "tests/faults/fault_matrix.h"
#include "tests/faults/traced_program.h"
#include "tests/test_data.h"

namespace faults {
namespace {

std::string Mp3Titled(const std::string& name, const std::string& title) {
  std::string tag = "TAG" + title + std::string(30 - title.size(), '\0');
  tag += std::string(30 + 30 + 4 + 30, '\0');
  tag += '\xFF';
  return "song " + name + std::string(64, '\x01') + tag;
}

struct Planned {
  std::string old;
  std::string renamed;
  std::string content;
};

// Six numbered pictures moving up by one (two digits: the counter runs to 11 over the 11 files,
// though the songs take none), a swap and a three-cycle of song names: 6 + 3 + 4 renames.
std::vector<Planned> Plan() {
  std::vector<Planned> plan;
  for (int i = 0; i < 6; ++i)
    plan.push_back({"Rome_0" + std::to_string(i) + ".jpg",
                    "Rome_0" + std::to_string(i + 1) + ".jpg", "picture " + std::to_string(i)});
  const char* songs[][2] = {{"A", "B"}, {"B", "A"}, {"C", "D"}, {"D", "E"}, {"E", "C"}};
  for (const auto& song : songs) {
    const std::string name = std::string(song[0]) + ".mp3";
    plan.push_back({name, std::string(song[1]) + ".mp3", Mp3Titled(name, song[1])});
  }
  return plan;
}
constexpr int kRenames = 13;

class KilledCycleTest : public ::testing::Test {
 protected:
  void Prepare() {
    rig = std::make_unique<engine_test::Rig>();
    for (const Planned& p : Plan()) rig->sandbox.MakeFile("photos\\trip\\" + p.old, p.content);
    std::ofstream(rig->sandbox.Host("settings.ini"))
        << "[Settings]\nMP3IDV1Tag:=Yes\nMP3Artist:=No\nMP3Album:=No\nMP3Track:=No\n"
           "MP3Title:=Yes\n";
  }
  std::string Drives() const {
    const fs::path root = rig->sandbox.Root();
    return "c:=" + (root / "c").string() + ";c:\\windows=" + (root / "win").string();
  }
  std::vector<std::string> Rename() const {
    return {"rename", Trip().string(), "--master",
            "Rome_",  "--counter",     "1",
            "--yes",  "--settings",    rig->sandbox.Host("settings.ini").string()};
  }
  fs::path Trip() const { return rig->sandbox.Host("photos\\trip"); }
  std::vector<Wanted> Wants(bool renamedAllowed) const {
    std::vector<Wanted> wanted;
    for (const Planned& p : Plan()) {
      Wanted want{p.content, {p.old}};
      if (renamedAllowed) want.names.insert(p.renamed);
      wanted.push_back(want);
    }
    return wanted;
  }
  // Counts the kill and expects every file where it may be, and nothing else in the folder.
  void ExpectNothingLost(const std::string& label, bool renamedAllowed) {
    ++Totals().injected;
    const Figures figures = Compare(Trip(), Wants(renamedAllowed));
    EXPECT_EQ(figures.lost, 0) << label;
    EXPECT_EQ(figures.changed, 0) << label;
    EXPECT_EQ(figures.unrestorable, 0) << label;
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Trip())) ++entries;
    EXPECT_EQ(entries, Plan().size()) << label;
  }

  std::unique_ptr<engine_test::Rig> rig;
};

TEST_F(KilledCycleTest, TheRealProgramKilledInsideAChainOrACycleLosesNothing) {
  // The whole pass, as the kill points count on it.
  Prepare();
  const ProgramRun whole = RunProgram(Rename(), Drives());
  ASSERT_EQ(whole.code, 0) << whole.err;
  ASSERT_EQ(whole.err, "Files Renamed!\n");
  for (const Planned& p : Plan()) {
    EXPECT_EQ(corvane_test::ReadAll(Trip() / p.renamed), p.content) << p.renamed;
  }

  for (int nth = 1; nth <= kRenames; ++nth) {
    for (const bool yes : {true, false}) {
      const std::string label =
          "killed at rename " + std::to_string(nth) + (yes ? ", recovered" : ", kept");
      SCOPED_TRACE(label);
      Prepare();
      const ProgramRun pass = RunProgramKilledAt(Rename(), Drives(), Call::RenameNoReplace, nth);
      if (!pass.why.empty()) GTEST_SKIP() << "the program cannot be traced here: " << pass.why;
      ASSERT_TRUE(pass.killed) << pass.code << " " << pass.err;
      const ProgramRun recover = RunProgram({"recover", yes ? "--yes" : "--keep"}, Drives());
      EXPECT_EQ(recover.code, 0) << recover.err;
      if (yes) {
        EXPECT_EQ(recover.err, "The old names are back in " + Trip().string() + ".\n");
      }
      ExpectNothingLost(label, !yes);
    }
  }
}

}  // namespace
}  // namespace faults
