// The undo record: the undo of the last backed-up rename kept on disk beside the backup folder,
// so that `corvane undo` can make it from another process. It is there exactly while that undo
// is offered: written when a backed-up rename ends, removed when the undo is made or withdrawn.
#pragma once

#include <string>

#include "engine/engine_fwd.h"
#include "engine/rename_state.h"
#include "platform/files/files.h"

namespace engine {

inline constexpr const char* kUndoRecordFile = "c:\\windows\\temp\\corvane\\undo";

// Writes `undo` whole, flushed to disk; the previous record is replaced only by a complete one.
win::FileStatus WriteUndoRecord(const UndoRecord& undo);
enum class UndoRecordFound { None, Whole, Damaged, Unreadable };
// A whole record yields an available undo; a torn, altered or foreign file is Damaged; one that
// is there (or may be) but cannot be read now is Unreadable, with the reason in `why`.
UndoRecordFound ReadUndoRecord(UndoRecord& undo, win::FileStatus* why = nullptr);
void RemoveUndoRecord();

// The undo of the last backed-up rename is offered no longer: in memory and on disk.
void WithdrawUndo(Engine& e);

// The undo button as an undo waits: its plain image drawn (whether or not the pointer has passed
// over the window yet) and its tooltip naming `folder`, the folder the undo puts back.
void ShowUndoOffer(MainControls& ui, const std::string& folder);
std::string UndoToolTip(const std::string& folder);

}  // namespace engine
