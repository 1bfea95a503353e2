// The progress bar of a long rename: drawn on standard error only on a terminal and only once
// the pass has run for its quiet time, fitted to the terminal, and cleared at the end so that
// the report starts on a clean line.
#include "cli/progress_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/controls/controls.h"

namespace cli_test {
namespace {

using std::chrono::milliseconds;

class ProgressMeterTest : public ::testing::Test {
 protected:
  ProgressMeterTest() {
    io.err = [this](std::string_view text) { err += text; };
    io.errIsTerminal = true;
  }
  void Run(milliseconds quiet) {
    cli::ProgressMeter meter(form, bar, io, quiet);
    ASSERT_TRUE(bar.SetValue(40));
    drawnDuringPass = err;
  }

  vb::Form form{"frmMain"};
  vb::ProgressBar bar{form, "prgBar1"};
  cli::Io io;
  std::string err, drawnDuringPass;
};

TEST_F(ProgressMeterTest, ALongPassOnATerminalDrawsABarThatFitsAndIsClearedAtTheEnd) {
  io.errColumns = 40;
  Run(milliseconds(0));
  EXPECT_EQ(drawnDuringPass, "\rRenaming [##########              ] 40%");
  EXPECT_LT(drawnDuringPass.size() - 1, std::size_t(io.errColumns));
  EXPECT_EQ(err, drawnDuringPass + "\r" + std::string(39, ' ') + "\r");
}

TEST_F(ProgressMeterTest, AShortPassOrAPipeDrawsNothing) {
  Run(milliseconds(60'000));
  EXPECT_EQ(err, "");
  io.errIsTerminal = false;
  Run(milliseconds(0));
  EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace cli_test
