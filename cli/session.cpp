#include "cli/session.h"

namespace cli {

// The services come first, so that Timer1 runs on their clock. The services in place before are
// put back at the end (a test may run the command line beside a window).
Session::Session() : previous_(&vb::Ui()) {
  vb::InstallUiServices(&ui_);
  form_ = std::make_unique<engine::BareMainForm>();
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

}  // namespace cli
