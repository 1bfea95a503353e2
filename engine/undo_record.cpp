#include "engine/undo_record.h"

#include <string>

#include "engine/engine.h"
#include "engine/main_controls.h"
#include "engine/rename_journal.h"
#include "engine/undo.h"

namespace engine {

// The record holds what the journal of that undo would hold, in the journal's encoding: every
// name byte for byte and a check sum that a torn or altered record fails.
win::FileStatus WriteUndoRecord(const UndoRecord& undo) {
  return win::WriteFileWhole(kUndoRecordFile, EncodeJournal(UndoJournal(undo)));
}

UndoRecordFound ReadUndoRecord(UndoRecord& undo, win::FileStatus* why) {
  undo = UndoRecord{};
  win::FileStatus failure;
  // Only a record that is not there means there is nothing to undo: one the host cannot show
  // now (no permission, a failing disk) may hold the only way back to the old names.
  bool folder = false;
  const win::FileStatus found = win::Probe(kUndoRecordFile, &folder);
  if (win::NamesNothing(found)) return UndoRecordFound::None;
  if (found.ok() && folder) failure = {win::FileError::IsAFolder, 0};
  if (!found.ok()) failure = found;
  std::string bytes;
  if (failure.ok() && !win::ReadFileBytes(kUndoRecordFile, bytes))
    failure = {win::FileError::AccessDenied, 0};
  if (!failure.ok()) {
    if (why != nullptr) *why = failure;
    return UndoRecordFound::Unreadable;
  }
  Journal journal;
  if (!DecodeJournal(bytes, journal) || journal.kind != Journal::Kind::Undo || !journal.backup)
    return UndoRecordFound::Damaged;
  undo = UndoFromJournal(journal);
  return UndoRecordFound::Whole;
}

void RemoveUndoRecord() {
  if (win::FileExists(kUndoRecordFile)) (void)win::DeleteFile(kUndoRecordFile);
}

void WithdrawUndo(Engine& e) {
  e.state.Undo = UndoRecord{};
  RemoveUndoRecord();
}

std::string UndoToolTip(const std::string& folder) {
  return "Undo: put " + folder + " back as it was before the renaming";
}

// The tooltip is set once, here: moving to another folder later leaves the undo on this one.
void ShowUndoOffer(MainControls& ui, const std::string& folder) {
  const std::string tip = UndoToolTip(folder);
  ui.cmdUndoButton.SetToolTipText(tip);
  ui.cmdUndoButton2.SetToolTipText(tip);
  // One image of the pair is always drawn: the highlighted one where the pointer left it, else
  // the plain one.
  if (!ui.cmdUndoButton2.Visible()) ui.cmdUndoButton.SetVisible(true);
  ui.cmdUndoButton3.SetVisible(false);
}

}  // namespace engine
