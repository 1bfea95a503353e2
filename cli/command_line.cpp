#include "cli/command_line.h"

#include <malloc.h>

#include <cerrno>

#include "cli/commands.h"
#include "cli/host_folder.h"
#include "cli/recovery.h"
#include "cli/session.h"
#include "cli/usage.h"
#include "platform/files/files.h"

namespace cli {
namespace {

const Command* FindCommand(const std::string& word) {
  for (const Command& command : Commands())
    if (word == command.name) return &command;
  return nullptr;
}

// A first word that names no entry and is written as no path ("frobnicate", not "./trip" or
// "~/trip") was meant as a command: it is refused as one rather than opened as a folder.
bool MeantAsCommand(const std::string& word) {
  if (word.empty() || word.find('/') != std::string::npos || word[0] == '~' || word[0] == '.')
    return false;
  std::string host;
  return win::CanonicalHostPath(word, host).sysErrno == ENOENT;
}

// A command makes and lets go of large lists one after the other (the folder's names, the pass,
// its journal, the table). Kept in the heap once freed, the memory of one is taken again by the
// next: handed back to the kernel, every page of the next list would cost a fault of its own.
void KeepFreedMemory() {
  (void)mallopt(M_MMAP_THRESHOLD, 32 << 20);
  (void)mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace

bool WantsCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string& first = args.front();
  return FindCommand(first) != nullptr || (first.size() > 1 && first[0] == '-') ||
         MeantAsCommand(first);
}

bool AsksForInformationOnly(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string& first = args.front();
  return first == "--help" || first == "-h" || first == "--version";
}

int RunCommandLine(const std::vector<std::string>& args, Io& io) {
  KeepFreedMemory();
  if (args.empty()) {
    io.err(std::string("corvane: no command given\n") + kHelpPointer);
    return kBadUsage;
  }
  const std::string& first = args.front();
  if (first == "--help" || first == "-h") {
    io.out(HelpText());
    return kDone;
  }
  if (first == "--version") {
    io.out(VersionText());
    return kDone;
  }
  const Command* command = FindCommand(first);
  if (command == nullptr) {
    const char* what = first[0] == '-' ? "option" : "command";
    io.err("corvane: unknown " + std::string(what) + " '" + first + "'\n" + kHelpPointer);
    return kBadUsage;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command->run != &RunRecover) SettleInterruptedPass(io);
  return command->run(rest, io);
}

bool WindowFolder(const std::string& hostFolder, std::string& winFolder, std::string& error) {
  std::string host;
  return ResolveHostFolder(hostFolder, host, winFolder, error) == kDone;
}

}  // namespace cli
