// The two-phase rename command: the preview with its refusals, the confirmation panel and the
// state machine that the 300 ms Timer1 drives.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_fwd.h"
#include "engine/folder_pass.h"

namespace engine {

// The message box title of every engine message.
inline constexpr const char* kInfoTitle = "Corvane Info!";
// Shows `text` as every engine message is shown: OK only, with the exclamation icon.
void Inform(const std::string& text);
// Draws the window now, so that a status text set before a long step is seen during it.
void Repaint(Engine& e);

// The rename button and every Timer1 tick while ConfirmState is not 0.
void frmMain_cmdRenameFilesButton2_Click(Engine& e);
void frmMain_cmdYesButton2_Click(Engine& e);
void frmMain_cmdCancelButton2_Click(Engine& e);
void frmMain_Timer1_Timer(Engine& e);
// The pointer moved over imgConfirm: the buttons stop blinking.
void frmMain_imgConfirm_MouseMove(Engine& e);
// The list of new names scrolled: while the confirmation is shown the list of current names,
// which is disabled then, follows it, so that old and new names stand side by side.
void frmMain_lstNewFileNames_Scroll(Engine& e);
// What the window says while the confirmation is shown: "12 To Rename, 3 Kept, 1 Unchanged,
// 2 Excluded" (the last two only when there are such files).
std::string ConfirmCountText(const FolderPass& pass);
// Restores the twelve input controls, ConfirmState 0, no blinking, lblStatus visible (and the
// confirmation's count hidden).
void EndConfirmation(Engine& e);
// After a refusal, a Cancel or a files-only rename: txtCounter "0", CounterOffset 0, reload.
void ResetAfterCommand(Engine& e);

// Why a rename in a folder is refused; the window says one text for all of them, the command
// line says which.
enum class FolderRefusal {
  None,
  System,   // the Windows system folders, the root of c:, the host's system folders on c:
  Program,  // the program's own folder with everything below it
  Backup,   // the backup folder with everything below it or above it on its path
};
// The reason a rename in `sourceFolder` (a path ending in "\") is refused; None when it is not.
FolderRefusal RefusalOfSourceFolder(std::string_view sourceFolder);
inline bool IsRefusedSourceFolder(std::string_view sourceFolder) {
  return RefusalOfSourceFolder(sourceFolder) != FolderRefusal::None;
}

}  // namespace engine
