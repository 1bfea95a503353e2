#include "cli/session.h"

#include "cli/usage.h"

namespace cli {

// The services come first, so that Timer1 runs on their clock. The services in place before are
// put back at the end (a test may run the command line beside a window).
Session::Session() : previous_(&vb::Ui()) {
  vb::InstallUiServices(&ui_);
  form_ = std::make_unique<engine::BareMainForm>();
  // Nothing here shows the lists: the commands print the pass itself.
  form_->state.ListsShown = false;
}

Session::~Session() {
  form_.reset();
  vb::InstallUiServices(previous_);
}

std::vector<std::string> Session::TakeMessages() {
  std::vector<std::string> prompts;
  for (const auto& message : ui_.messages) prompts.push_back(message.prompt);
  ui_.messages.clear();
  return prompts;
}

int Fail(Io& io, int code, const std::string& text) {
  io.err("corvane: " + text + "\n");
  if (code == kBadUsage) io.err(kHelpPointer);
  return code;
}

void PrintMessages(Session& session, Io& io) {
  for (const std::string& message : session.TakeMessages()) io.err(message + "\n");
}

}  // namespace cli
