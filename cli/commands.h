// The table of the command line's commands. A new command is one entry here and one function
// beside the others.
#pragma once

#include <string>
#include <vector>

#include "cli/io.h"

namespace cli {

struct Command {
  const char* name;
  const char* synopsis;  // what follows the command word in the usage lines
  const char* summary;   // one line for --help
  int (*run)(const std::vector<std::string>& args, Io& io);
};

// Every command, in the order --help lists them.
const std::vector<Command>& Commands();

int RunPreview(const std::vector<std::string>& args, Io& io);
int RunRename(const std::vector<std::string>& args, Io& io);
int RunUndo(const std::vector<std::string>& args, Io& io);
int RunRecover(const std::vector<std::string>& args, Io& io);

}  // namespace cli
