// Another program adds, removes or renames files of the folder while the pass runs (through the
// fault seam, at file 600), and the pass is then killed at file 1200: the recovery gives every
// file of the pass its old name back, reports the file it cannot find, and leaves the other
// program's work as it made it.
#include "tests/faults/other_program.h"
#include "platform/controls/ui_services.h"
#include "platform/files/files.h"
#include "tests/engine/cut_off.h"
#include "tests/faults/fault_matrix.h"

namespace faults {
namespace {

constexpr int kActAt = 600;
constexpr int kKillAt = 1200;

TEST_F(FaultMatrix, AnotherProgramAtWorkDuringThePass) {
  for (const OtherProgram& c : kOtherPrograms) {
    SCOPED_TRACE(c.label);
    Prepare(false, false);
    // A file that the pass has not reached when the other program acts.
    const std::string touched = listOrder.at(kActAt + 10);
    const fs::path folder = Trip();
    const auto act = [&] { ActAsOther(c.act, folder, touched); };
    ASSERT_TRUE(engine_test::RunKilledAt(kJournalOps + kKillAt, [&] {
      win::InjectAction(kJournalOps + kActAt, act);
      RunPassHere();
    }));

    const std::vector<Wanted> wanted =
        WantedAfterOther(c.act, Originals(false), ContentOf(touched));

    EXPECT_EQ(Recover(vb::vbYes),
              c.act == OtherAct::Add ? engine::Recovery::Restored : engine::Recovery::Partly);
    if (c.act != OtherAct::Add) {
      EXPECT_NE(rig->scope.Prompts().at(1).find(touched + " (gone)"), std::string::npos);
    }
    ExpectNothingLost(c.label, Trip(), wanted);
  }
}

}  // namespace
}  // namespace faults
