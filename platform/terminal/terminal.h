// The terminal the command line runs in: whether a standard stream is a terminal, and how wide
// it is.
#pragma once

namespace term {

enum class Stream { In = 0, Out = 1, Err = 2 };

// True when the stream is connected to a terminal (not a file or a pipe).
bool IsTerminal(Stream stream);
// Columns of the terminal on standard error; 80 when it cannot be told.
int ErrorColumns();

}  // namespace term
