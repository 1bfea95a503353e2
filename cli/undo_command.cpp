// `corvane undo`: the undo record of the last backed-up rename becomes the bare main window's
// undo, and the window's undo button makes it, with the window's checks of the backup.
#include "cli/commands.h"
#include "cli/host_text.h"
#include "cli/session.h"
#include "engine/folder_paths.h"
#include "engine/rename_pass.h"
#include "engine/undo.h"
#include "engine/undo_record.h"

namespace cli {

int RunUndo(const std::vector<std::string>& args, Io& io) {
  if (!args.empty())
    return Fail(io, kBadUsage, "undo takes no arguments: \"" + args.front() + "\"");
  Session session;
  engine::BareMainForm& form = session.Form();
  const std::string record = HostPathOf(engine::kUndoRecordFile);
  win::FileStatus why;
  switch (engine::ReadUndoRecord(form.state.Undo, &why)) {
    case engine::UndoRecordFound::None:
      return Fail(io, kRefused,
                  "nothing to undo: no renaming made with a backup is on record (" + record + ")");
    case engine::UndoRecordFound::Damaged:
      return Fail(io, kRefused, "the undo record " + record + " is damaged; nothing was changed");
    case engine::UndoRecordFound::Unreadable:
      return Fail(io, kFileSystemError,
                  "the undo record " + record + " cannot be read (" + win::DescribeStatus(why) +
                      "); nothing was changed and the record is kept: try again once it can be "
                      "read");
    case engine::UndoRecordFound::Whole:
      break;
  }
  const engine::UndoRecord& undo = form.state.Undo;
  const std::vector<std::string> folders = {undo.folderBefore, undo.folderAfter,
                                            engine::kBackupFolder};
  const std::string folder = engine::DisplayFolder(undo.folderBefore);
  engine::frmMain_cmdUndoButton2_Click(form.eng);
  for (const std::string& message : session.TakeMessages())
    io.err(InHostTerms(message, folders) + "\n");
  switch (form.state.LastUndo) {
    case engine::UndoOutcome::Refused:
      return kRefused;
    case engine::UndoOutcome::Failed:
      return kFileSystemError;
    case engine::UndoOutcome::Done:
      break;
  }
  io.out("Undo done: " + HostPathOf(folder) +
         " holds its files as they were before the renaming.\n");
  return kDone;
}

}  // namespace cli
