// A renaming or an undo that was cut off, settled from the command line: `corvane recover`, and
// the same question at the start of every other command, as the window asks it at its start.
#pragma once

#include "cli/io.h"

namespace cli {

// Before a command runs: when a cut-off pass waits, asks its question on a terminal and carries
// out the answer; on a pipe says how to recover and leaves everything as it is (a rename or an
// undo then refuses to start).
void SettleInterruptedPass(Io& io);

}  // namespace cli
