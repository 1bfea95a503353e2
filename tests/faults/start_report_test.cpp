// A child that cannot become the program says so: its exit code is never taken for the
// program's result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include "tests/faults/call_tracer.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

TEST(StartReport, ATracedChildThatCannotExecSaysWhy) {
  const fs::path folder = fs::temp_directory_path() / ("corvane-start-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path plain = folder / "not-a-program";
  std::ofstream(plain) << "data";
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
  const struct {
    fs::path program;
    std::string why;
  } cases[] = {
      {folder / "missing",
       "cannot start " + (folder / "missing").string() + ": No such file or directory"},
      {plain, "cannot start " + plain.string() + ": Permission denied"},
  };
  for (const auto& c : cases) {
    const TraceResult run = RunKilledAtCall({c.program.string()}, Call::Fsync, 1, {});
    EXPECT_EQ(run.why, c.why);
    EXPECT_FALSE(run.Killed());
  }
  fs::remove_all(folder);
}

TEST(StartReport, AProgramThatStartsSaysNothing) {
  const TraceResult run = RunKilledAtCall({"/bin/true"}, Call::Fsync, 1, {});
  EXPECT_EQ(run.why, "");
}

}  // namespace
}  // namespace faults
