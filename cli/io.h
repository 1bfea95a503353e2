// Where the command line reads and writes: the standard streams in the program, strings in tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct Io {
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
  // One line of the answer to a question; nullopt at the end of the input.
  std::function<std::optional<std::string>()> readLine;
  bool inIsTerminal = false;
  bool outIsTerminal = false;
  bool errIsTerminal = false;
  int errColumns = 80;
};

// The standard streams, with what the terminal tells of them.
Io StandardIo();

}  // namespace cli
