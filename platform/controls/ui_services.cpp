#include "platform/controls/ui_services.h"

namespace vb {

namespace {

UiServices*& Installed() {
  static UiServices* installed = nullptr;
  return installed;
}

RecordingUi& BuiltIn() {
  static RecordingUi recorder;
  return recorder;
}

}  // namespace

void InstallUiServices(UiServices* services) {
  Installed() = services;
}

UiServices& Ui() {
  UiServices* installed = Installed();
  return installed != nullptr ? *installed : BuiltIn();
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  return Ui().MessageBox(prompt, style, title);
}

void Beep() {
  Ui().Beep();
}

void DoEvents() {
  Ui().DoEvents();
}

}  // namespace vb
