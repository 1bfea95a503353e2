#include <cstdio>
#include <iostream>

#include "cli/io.h"
#include "platform/terminal/terminal.h"

namespace cli {

Io StandardIo() {
  Io io;
  io.out = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); };
  io.err = [](std::string_view text) {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
  };
  io.readLine = []() -> std::optional<std::string> {
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
  };
  io.inIsTerminal = term::IsTerminal(term::Stream::In);
  io.outIsTerminal = term::IsTerminal(term::Stream::Out);
  io.errIsTerminal = term::IsTerminal(term::Stream::Err);
  if (io.errIsTerminal) io.errColumns = term::ErrorColumns();
  return io;
}

}  // namespace cli
