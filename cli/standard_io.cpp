#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "cli/io.h"
#include "platform/terminal/terminal.h"

namespace cli {
namespace {

// A table of many thousand rows goes out whole, in one write, not in pieces of the stream's
// buffer.
void WriteOut(std::string_view text) {
  std::fflush(stdout);
  while (!text.empty()) {
    const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

Io StandardIo() {
  Io io;
  io.out = WriteOut;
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
