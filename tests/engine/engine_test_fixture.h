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
  // The pointer goes to Yes (or Cancel) and clicks; the next tick of Timer1 does the work.
  void ClickYes() {
    form.cmdYesButton.UserMouseMove(0, 0, 1, 1);
    form.cmdYesButton2.UserClick();
  }
  void ClickCancel() {
    form.cmdCancelButton.UserMouseMove(0, 0, 1, 1);
    form.cmdCancelButton2.UserClick();
  }
  void AnswerYes() {
    ClickYes();
    scope.ui.Advance(300);
  }
  void AnswerCancel() {
    ClickCancel();
    scope.ui.Advance(300);
  }
  // While the cover image is shown it takes the pointer, so the undo button cannot be clicked.
  void ClickUndo() {
    if (!form.cmdUndoButton3.Visible()) form.cmdUndoButton2.UserClick();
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
