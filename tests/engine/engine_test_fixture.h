// The test fixture around the bare main window: one sandboxed window with its recording UI.
#pragma once

#include <gtest/gtest.h>

#include "tests/engine/engine_test_form.h"

namespace engine_test {

// One sandboxed main window with its recording UI. The recording UI comes first, so that Timer1
// ticks on its manual clock.
struct Rig {
  RecordingUiScope scope;
  Sandbox sandbox;
  TestMainForm form;

  // Files named "f01.jpg" ... with distinct contents in the folder below c:\, then opened.
  void MakeNumberedFiles(const std::string& folder, int count, const std::string& ext = ".jpg");
  void Preview() { form.cmdRenameFilesButton2.UserClick(); }
  // Answers Yes; the next tick of Timer1 runs the rename.
  void AnswerYes() {
    form.cmdYesButton2.UserClick();
    scope.ui.Advance(300);
  }
  void RenameNow() {
    Preview();
    AnswerYes();
  }
  std::string LastPrompt() const {
    return scope.ui.messages.empty() ? std::string() : scope.ui.messages.back().prompt;
  }
};

class EngineTest : public ::testing::Test, public Rig {};

}  // namespace engine_test
