// Another program adds, removes or renames files of the folder while the pass runs (through the
// fault seam, at file 600), and the pass is then killed at file 1200: the recovery gives every
// file of the pass its old name back, reports the file it cannot find, and leaves the other
// program's work as it made it.
#include <fstream>
#include <functional>

#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "tests/engine/cut_off.h"
#include "tests/faults/fault_matrix.h"

namespace faults {
namespace {

constexpr int kJournalOps = 2;
constexpr int kActAt = 600;
constexpr int kKillAt = 1200;
const char* const kAdded = "added by another program.txt";
const char* const kMoved = "moved by another program.jpg";

enum class Act { Add, Remove, Rename };

TEST_F(FaultMatrix, AnotherProgramAtWorkDuringThePass) {
  const struct {
    const char* label;
    Act act;
  } cases[] = {
      {"another program adds a file", Act::Add},
      {"another program removes a file", Act::Remove},
      {"another program renames a file", Act::Rename},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Prepare(false, false);
    // A file that the pass has not reached when the other program acts.
    const std::string touched = listOrder.at(kActAt + 10);
    const fs::path folder = Trip();
    const auto act = [&] {
      if (c.act == Act::Add) std::ofstream(folder / kAdded) << "not ours";
      if (c.act == Act::Remove) fs::remove(folder / touched);
      if (c.act == Act::Rename) fs::rename(folder / touched, folder / kMoved);
    };
    ASSERT_TRUE(engine_test::RunKilledAt(kJournalOps + kKillAt, [&] {
      win::InjectAction(kJournalOps + kActAt, act);
      RunPassHere();
    }));

    std::vector<Wanted> wanted = Originals(false);
    const std::string content = ContentOf(touched);
    if (c.act == Act::Add) wanted.push_back({"not ours", {kAdded}});
    if (c.act == Act::Remove)
      std::erase_if(wanted, [&](const Wanted& w) { return w.content == content; });
    for (Wanted& w : wanted)
      if (c.act == Act::Rename && w.content == content) w.names = {kMoved};

    EXPECT_EQ(Recover(vb::vbYes),
              c.act == Act::Add ? engine::Recovery::Restored : engine::Recovery::Partly);
    if (c.act != Act::Add) {
      EXPECT_NE(rig->scope.Prompts().at(1).find(touched + " (gone)"), std::string::npos);
    }
    ExpectNothingLost(c.label, Trip(), wanted);
  }
}

}  // namespace
}  // namespace faults
