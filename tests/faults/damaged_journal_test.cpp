// The journal of a pass killed half way, cut at every byte length and filled with random bytes:
// each is refused with a clear message, set aside, and the folder is left exactly as the kill
// left it. The whole journal then still gives every old name back.
#include <fstream>
#include <random>

#include "platform/controls/ui_services.h"
#include "platform/files/state_files.h"
#include "tests/faults/fault_matrix.h"
#include "tests/test_data.h"

namespace faults {
namespace {

const std::string kDamaged = "The record of an interrupted renaming is damaged.";

class DamagedJournal : public FaultMatrix {
 protected:
  // Kills a pass over the first `files` files half way and keeps its journal and the folder as
  // the kill left them.
  void KillHalfWay(int files) {
    Prepare(false, false, files);
    RunPassKilledAt(kJournalOps + files / 2);
    ASSERT_TRUE(win::ReadStateFile(engine::kJournalName, journal));
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Trip(), ignored)) {
      left.push_back({corvane_test::ReadAll(entry.path()), {entry.path().filename().string()}});
    }
  }
  // Puts `bytes` where the journal lies, as a torn or altered write would leave it.
  void PlaceJournal(const std::string& bytes) const {
    std::ofstream(win::StateFolder() + "/" + engine::kJournalName, std::ios::binary) << bytes;
  }
  void ExpectRefused(const std::string& bytes, const std::string& label) {
    PlaceJournal(bytes);
    EXPECT_EQ(Recover(vb::vbYes), engine::Recovery::Damaged) << label;
    const auto prompts = rig->scope.Prompts();
    EXPECT_TRUE(prompts.size() == 1 && prompts[0].rfind(kDamaged, 0) == 0) << label;
    ExpectNothingLost(label, Trip(), left);
  }
  void ExpectWholeJournalRecovers() {
    PlaceJournal(journal);
    EXPECT_EQ(Recover(vb::vbYes), engine::Recovery::Restored);
    ExpectNothingLost("the whole journal", Trip(), Originals(false));
  }

  std::string journal;
  std::vector<Wanted> left;
};

TEST_F(DamagedJournal, EveryLengthAndRandomBytesOfASmallJournal) {
  KillHalfWay(24);
  for (std::size_t length = 0; length < journal.size(); ++length)
    ExpectRefused(journal.substr(0, length), "cut at " + std::to_string(length));
  std::mt19937 random(14);
  for (int round = 0; round < 200; ++round) {
    std::string noise(random() % 600, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    ExpectRefused(noise, "random bytes " + std::to_string(round));
    std::string altered = journal;
    const std::size_t at = random() % altered.size();
    altered[at] = static_cast<char>(altered[at] ^ (1 + random() % 255));
    ExpectRefused(altered, "byte " + std::to_string(at) + " altered");
  }
  ExpectWholeJournalRecovers();
}

TEST_F(DamagedJournal, LengthsAndRandomBytesOfALargeJournal) {
  KillHalfWay(kFiles);
  const std::size_t step = journal.size() / 97 + 1;
  for (std::size_t length = 0; length < journal.size(); length += step)
    ExpectRefused(journal.substr(0, length), "cut at " + std::to_string(length));
  ExpectRefused(journal.substr(0, journal.size() - 1), "cut at the last byte");
  std::mt19937 random(2000);
  for (int round = 0; round < 20; ++round) {
    std::string altered = journal;
    const std::size_t at = random() % altered.size();
    altered[at] = static_cast<char>(altered[at] ^ (1 + random() % 255));
    ExpectRefused(altered, "byte " + std::to_string(at) + " altered");
  }
  ExpectWholeJournalRecovers();
}

}  // namespace
}  // namespace faults
