// `corvane recover [--yes|--keep]`: the question that the window asks at its start about a
// renaming or an undo that was cut off, answered on the command line. The engine's recovery does
// the work; the answer is read first, so that no answer (the end of the input) changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/host_text.h"
#include "cli/recovery.h"
#include "cli/session.h"
#include "cli/usage.h"
#include "engine/journal_recovery.h"
#include "engine/rename_journal.h"
#include "engine/rename_pass.h"
#include "platform/files/state_files.h"

namespace cli {
namespace {

enum class Answer { Ask, Yes, Keep };

// The folders the recovery's texts can name: the journal's and the backup folder.
std::vector<std::string> JournalFolders() {
  engine::Journal journal;
  if (engine::ReadJournal(journal) != engine::JournalFound::Whole) return {engine::kBackupFolder};
  return {journal.folder, journal.renamedFolder, engine::kBackupFolder};
}

// Asks until the answer is y or n; nullopt at the end of the input.
std::optional<bool> AskOnTerminal(const std::string& question, Io& io) {
  for (;;) {
    io.err(question + " [y/n] ");
    const std::optional<std::string> line = io.readLine();
    if (!line) {
      io.err("\n");
      return std::nullopt;
    }
    if (*line == "y" || *line == "Y" || *line == "yes" || *line == "Yes") return true;
    if (*line == "n" || *line == "N" || *line == "no" || *line == "No") return false;
  }
}

// The engine's recovery, its question answered `yes` or No; prints what it reports, without the
// question itself, which the caller has asked already.
engine::Recovery Recover(bool yes, Io& io) {
  const std::vector<std::string> folders = JournalFolders();
  Session session;
  session.Ui().answers = {yes ? vb::vbYes : vb::vbNo};
  const engine::Recovery result = engine::RecoverInterruptedPass(session.Form().eng);
  for (const vb::RecordingUi::Message& message : session.Ui().messages)
    if ((message.style & 7) != vb::vbYesNo) io.err(InHostTerms(message.prompt, folders) + "\n");
  if (result == engine::Recovery::Busy)
    io.err("Another Corvane Is Renaming - Try Again When It Has Finished!\n");
  if (result == engine::Recovery::Kept) io.err("The folder is left as it is now.\n");
  return result;
}

int ExitOf(engine::Recovery result) {
  switch (result) {
    case engine::Recovery::Nothing:
    case engine::Recovery::Restored:
    case engine::Recovery::Kept:
      return kDone;
    case engine::Recovery::Partly:
      return kDoneWithFilesKept;
    case engine::Recovery::Unreachable:
      return kFileSystemError;
    case engine::Recovery::Busy:
    case engine::Recovery::Damaged:
    case engine::Recovery::FolderGone:
      break;
  }
  return kRefused;
}

bool ParseAnswer(const std::vector<std::string>& args, Answer& answer, std::string& error) {
  answer = Answer::Ask;
  for (const std::string& arg : args) {
    const Answer given = arg == "--yes"    ? Answer::Yes
                         : arg == "--keep" ? Answer::Keep
                                           : Answer::Ask;
    if (given == Answer::Ask) {
      error = "recover: unknown argument \"" + arg + "\"";
      return false;
    }
    if (answer != Answer::Ask && answer != given) {
      error = "recover: --yes and --keep exclude each other";
      return false;
    }
    answer = given;
  }
  return true;
}

std::string HowToRecover(const std::string& question) {
  const bool undo = question.rfind("The last undo", 0) == 0;
  return std::string("Run \"corvane recover --yes\" to ") +
         (undo ? "finish the undo" : "put the old names back") +
         ", or \"corvane recover --keep\" to leave the folder as it is now.";
}

}  // namespace

int RunRecover(const std::vector<std::string>& args, Io& io) {
  Answer answer = Answer::Ask;
  std::string error;
  if (!ParseAnswer(args, answer, error)) return Fail(io, kBadUsage, error);
  if (!win::StateFileExists(engine::kJournalName)) {
    io.err("No interrupted renaming to recover.\n");
    return kDone;
  }
  const std::string question = InHostTerms(engine::PendingRecoveryQuestion(), JournalFolders());
  if (answer == Answer::Ask && !question.empty()) {
    if (!io.inIsTerminal)
      return Fail(io, kBadUsage,
                  "not asking on a pipe: give --yes to put the old names back (or finish the "
                  "undo) or --keep to leave the folder as it is now");
    const std::optional<bool> yes = AskOnTerminal(question, io);
    if (!yes) return Fail(io, kRefused, "no answer: nothing changed");
    answer = *yes ? Answer::Yes : Answer::Keep;
  }
  return ExitOf(Recover(answer != Answer::Keep, io));
}

void SettleInterruptedPass(Io& io) {
  if (!win::StateFileExists(engine::kJournalName)) return;
  // A live pass of another Corvane is no business of this one.
  if (!win::StateLock(engine::kJournalLockName).Held()) return;
  const std::string question = InHostTerms(engine::PendingRecoveryQuestion(), JournalFolders());
  // A damaged record or a vanished folder asks nothing: it is reported and set aside, as the
  // window does at its start.
  if (question.empty()) {
    (void)Recover(false, io);
    return;
  }
  if (!io.inIsTerminal) {
    io.err("corvane: " + question.substr(0, question.rfind(". ") + 1) + " " +
           HowToRecover(question) + "\n");
    return;
  }
  const std::optional<bool> yes = AskOnTerminal(question, io);
  if (!yes) {
    io.err("Nothing changed. " + HowToRecover(question) + "\n");
    return;
  }
  (void)Recover(*yes, io);
}

}  // namespace cli
