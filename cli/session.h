// One run of the command line: the bare main window with the headless services installed, so
// that the engine's messages are collected instead of shown and no window is made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/io.h"
#include "engine/bare_main_form.h"
#include "platform/controls/ui_services.h"

namespace cli {

// Exit codes of the command line.
enum Exit : int {
  kDone = 0,
  kDoneWithFilesKept = 1,
  kBadUsage = 2,
  kRefused = 3,
  kFileSystemError = 4,
};

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::BareMainForm& Form() { return *form_; }
  vb::RecordingUi& Ui() { return ui_; }
  // The engine's messages since the last call, in order.
  std::vector<std::string> TakeMessages();
  // Runs the timers due in the next `ms` milliseconds (Timer1 drives the confirmation).
  void Wait(int ms) { ui_.Advance(ms); }

 private:
  vb::UiServices* previous_;
  vb::RecordingUi ui_;
  std::unique_ptr<engine::BareMainForm> form_;
};

// Says `text` on standard error as the program's own line ("corvane: ...") and returns `code`; bad
// usage adds where to read more.
int Fail(Io& io, int code, const std::string& text);
// The engine's messages of `session`, one a line, on standard error.
void PrintMessages(Session& session, Io& io);

}  // namespace cli
