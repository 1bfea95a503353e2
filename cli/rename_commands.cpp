// `corvane preview` and `corvane rename`: the options fill the bare main window's boxes and the
// options record, the rename button's handler makes the preview, and Yes with the next tick of
// Timer1 runs the rename, exactly as in the window.
#include <algorithm>
#include <unordered_set>

#include "cli/commands.h"
#include "cli/host_folder.h"
#include "cli/host_text.h"
#include "cli/json_text.h"
#include "cli/name_plan.h"
#include "cli/progress_meter.h"
#include "cli/rename_options.h"
#include "cli/session.h"
#include "cli/shown_name.h"
#include "cli/usage.h"
#include "engine/compose_name.h"
#include "engine/folder_paths.h"
#include "engine/rename_command.h"
#include "engine/rename_pass.h"
#include "engine/undo_record.h"
#include "settings/app_settings.h"

namespace cli {
namespace {

constexpr int kConfirmTick = 300;

int LoadSettings(const RenameOptions& o, AppSettings& settings, Io& io) {
  std::string file = SettingsFilePath();
  if (o.settingsFile) {
    std::string error;
    const int code = ResolveHostFile(*o.settingsFile, file, error);
    if (code != kDone) return Fail(io, code, "--settings: " + error);
  }
  LoadAppSettings(settings, file);
  return kDone;
}

// The boxes and modes, as the window's option handlers leave them.
int ApplyModes(const RenameOptions& o, engine::BareMainForm& form, Io& io) {
  if (o.counter && !engine::IsCounterText(*o.counter)) {
    // Digits alone without a leading zero are plain enough; such a number only fails when it is
    // too long to be counted exactly, and saying "written plainly" then names the wrong reason.
    const bool digits = !o.counter->empty() && o.counter->front() != '0' &&
                        o.counter->find_first_not_of("0123456789") == std::string::npos;
    if (digits)
      return Fail(io, kBadUsage,
                  "--counter " + *o.counter + " is too large to count exactly (15 digits at most)");
    return Fail(io, kBadUsage,
                "--counter takes a number of at least 0 written plainly, such as 7 or 1.5 (no "
                "sign, blank, exponent or extra zero), not \"" +
                    *o.counter + "\"");
  }
  // The window's box cuts a longer extension; the command line says so instead.
  const std::string& ext = o.extensionText;
  const std::size_t dots = std::min(ext.find_first_not_of('.'), ext.size());
  if (engine::CustomExtensionText(ext).size() != ext.size() - dots)
    return Fail(io, kBadUsage, "an extension has at most 4 characters: \"" + ext + "\"");
  if (o.filterOnly) {
    form.UseFilteringOnly();
    return kDone;
  }
  if (o.extension == ExtensionRule::Only) {
    form.UseExtensionOnly(o.extensionText);
    return kDone;
  }
  if (o.extension == ExtensionRule::Custom) {
    form.UseCustomExtension(o.extensionText);
  } else {
    form.UseOriginalExtension();
  }
  form.txtMasterName.SetText(o.master.value_or(""));
  form.txtCounter.SetText(o.counter.value_or("0"));
  form.SetRenameFolder(o.renameFolder);
  return kDone;
}

// Selects every --keep name in the list of current names, as a click with Ctrl would.
int SelectKept(const RenameOptions& o, engine::BareMainForm& form, Io& io) {
  if (o.keep.empty()) return kDone;
  std::unordered_set<std::string> wanted(o.keep.begin(), o.keep.end());
  vb::ListBox& list = form.lstCurFileNames;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (wanted.erase(list.List(i)) == 0) continue;
    list.SetSelected(i, true);
  }
  if (wanted.empty()) return kDone;
  return Fail(io, kBadUsage, "--keep: no file named \"" + *wanted.begin() + "\" in the folder");
}

// The window's text names no folder and no reason; the command line adds both, for the folder
// as the user gave it.
void SayWhyRefused(const engine::BareMainForm& form, const std::string& hostFolder, Io& io) {
  std::string why;
  switch (engine::RefusalOfSourceFolder(form.state.SourceFolder)) {
    case engine::FolderRefusal::None:
      return;
    case engine::FolderRefusal::System:
      why = " is a system folder";
      break;
    case engine::FolderRefusal::Program:
      why = " holds the program's own files (its settings and help)";
      break;
    case engine::FolderRefusal::Backup:
      why = " is on the backup folder's path (" +
            HostPathOf(engine::DisplayFolder(engine::ParentFolder(engine::kBackupFolder))) +
            "): a backup would copy the folder into itself";
      break;
  }
  io.err("corvane: " + hostFolder + why + "; renaming there is not allowed\n");
}

bool Confirmed(const NamePlan& plan, Io& io) {
  io.err("Rename " + std::to_string(plan.Count(PairStatus::Rename)) + " files? [y/N] ");
  const std::optional<std::string> answer = io.readLine();
  return answer && (*answer == "y" || *answer == "Y" || *answer == "yes" || *answer == "Yes");
}

void PrintPlan(const NamePlan& plan, const RenameOptions& o, Io& io,
               const std::vector<std::string>& extra = {}) {
  if (o.json) {
    io.out(PlanJson(plan, extra));
  } else {
    WritePlanTable(plan, io.out);
  }
}

// The names of the files that kept them, which the final report lists as they are.
std::vector<std::string_view> KeptNames(const engine::FolderPass& pass) {
  std::vector<std::string_view> names;
  for (const engine::PassEntry& entry : pass.entries)
    if (entry.outcome != engine::EntryOutcome::Rename) names.push_back(entry.current);
  return names;
}

// The window's Yes, then the tick of Timer1 that runs the rename.
int Rename(Session& session, NamePlan& plan, const RenameOptions& o, Io& io) {
  engine::BareMainForm& form = session.Form();
  const bool backup = form.settings.DoBackup == "Yes";
  // The preview's plan has been shown; what the rename did is read from the pass afterwards.
  std::vector<NamePair>().swap(plan.pairs);
  {
    ProgressMeter meter(form, form.prgBar1, io);
    engine::frmMain_cmdYesButton2_Click(form.eng);
    session.Wait(kConfirmTick);
  }
  const std::vector<std::string> messages = session.TakeMessages();
  const std::string report = messages.empty() ? std::string() : messages.back();
  const std::vector<std::string_view> keptNames = KeptNames(form.state.Pass);
  for (const std::string& message : messages) io.err(WithNamesShown(message, keptNames) + "\n");
  // The session is new, so FolderRenamed holds a value only when this pass reached its renames:
  // a failed backup, another Corvane at work or a journal that waits stopped it before.
  const bool ran = !form.state.FolderRenamed.empty();
  if (!ran || (backup && !form.state.Undo.available)) {
    if (o.json) io.out("{\"result\": " + JsonString(report) + ", \"renamed\": 0}\n");
    return kRefused;
  }
  // The table was printed before the rename; JSON tells what the rename did.
  if (o.json) PrintPlan(ReadPlan(form, plan.folder), o, io, {"\"result\": " + JsonString(report)});
  const bool folderKept = form.state.RenameFolderChoice == 1 && form.state.FolderRenamed != "1";
  engine::UndoRecord record;
  if (backup && engine::ReadUndoRecord(record) != engine::UndoRecordFound::Whole)
    return Fail(io, kFileSystemError,
                "the undo record could not be written: \"corvane undo\" cannot undo this renaming");
  // Failed, unusable and taken: the outcomes that keep a name against the options.
  const int64_t kept = form.state.Pass.Kept();
  return kept > 0 || folderKept ? kDoneWithFilesKept : kDone;
}

int RunNameCommand(const std::vector<std::string>& args, Io& io, bool rename) {
  RenameOptions o;
  std::string error;
  if (!ParseRenameOptions(args, o, error)) return Fail(io, kBadUsage, error);
  if (rename && !o.yes && !io.inIsTerminal)
    return Fail(io, kBadUsage, "not asking on a pipe: give --yes to rename without a question");
  std::string hostFolder, winFolder;
  if (const int code = ResolveHostFolder(o.folder, hostFolder, winFolder, error); code != kDone)
    return Fail(io, code, error);

  Session session;
  engine::BareMainForm& form = session.Form();
  if (const int code = LoadSettings(o, form.settings, io); code != kDone) return code;
  ApplySettingsOptions(o, form.settings);
  if (const int code = ApplyModes(o, form, io); code != kDone) return code;
  form.Open(winFolder);
  if (const int code = SelectKept(o, form, io); code != kDone) return code;

  engine::frmMain_cmdRenameFilesButton2_Click(form.eng);
  if (form.state.ConfirmState != 3) {
    PrintMessages(session, io);
    SayWhyRefused(form, hostFolder, io);
    return kRefused;
  }
  NamePlan plan = ReadPlan(form, hostFolder);
  if (!rename) {
    PrintPlan(plan, o, io);
    const int64_t kept = plan.Count(PairStatus::Unusable) + plan.Count(PairStatus::Taken) +
                         plan.Count(PairStatus::Failed);
    return kept > 0 || !plan.folderKept.empty() ? kDoneWithFilesKept : kDone;
  }
  if (!o.json) PrintPlan(plan, o, io);
  if (!o.yes && !Confirmed(plan, io)) {
    engine::frmMain_cmdCancelButton2_Click(form.eng);
    session.Wait(kConfirmTick);
    io.err("No files renamed.\n");
    return kDone;
  }
  return Rename(session, plan, o, io);
}

}  // namespace

int RunPreview(const std::vector<std::string>& args, Io& io) {
  return RunNameCommand(args, io, false);
}

int RunRename(const std::vector<std::string>& args, Io& io) {
  return RunNameCommand(args, io, true);
}

}  // namespace cli
