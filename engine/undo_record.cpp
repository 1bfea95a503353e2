#include "engine/undo_record.h"

#include <string>

#include "engine/engine.h"
#include "engine/rename_journal.h"
#include "engine/undo.h"

namespace engine {

// The record holds what the journal of that undo would hold, in the journal's encoding: every
// name byte for byte and a check sum that a torn or altered record fails.
win::FileStatus WriteUndoRecord(const UndoRecord& undo) {
  return win::WriteFileWhole(kUndoRecordFile, EncodeJournal(UndoJournal(undo)));
}

UndoRecordFound ReadUndoRecord(UndoRecord& undo) {
  undo = UndoRecord{};
  if (!win::FileExists(kUndoRecordFile)) return UndoRecordFound::None;
  std::string bytes;
  Journal journal;
  if (!win::ReadFileBytes(kUndoRecordFile, bytes) || !DecodeJournal(bytes, journal) ||
      journal.kind != Journal::Kind::Undo || !journal.backup)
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

}  // namespace engine
