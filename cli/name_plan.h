// The pairs of old and new names the engine put into its two lists, with the reason why a file
// keeps its name, as the command line prints them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/bare_main_form.h"

namespace cli {

enum class PairStatus {
  Rename,     // the file gets the new name (or, after the rename, got it)
  Excluded,   // left out with --keep
  Unchanged,  // the new name is the old one
  Unusable,   // the new name cannot stand in the folder (a date, tag or option made it so)
  Taken,      // another name holds it: a file of the plan, one that stays, or one outside it
  Failed,     // the rename did not happen (the file system refused, the file went)
};
const char* StatusWord(PairStatus status);  // "rename", "kept"

struct NamePair {
  std::string oldName;
  std::string newName;
  PairStatus status = PairStatus::Rename;
  std::string reason;  // why the file keeps its name, as the window says it; "" for Rename
};

struct NamePlan {
  std::string folder;  // the host folder
  std::optional<std::string> newFolderName;
  std::vector<NamePair> pairs;
  int64_t Count(PairStatus status) const;
};

// Reads the engine's pass of `form`: after the preview what it will do, after the rename what it
// did.
NamePlan ReadPlan(engine::BareMainForm& form, const std::string& hostFolder);

// The plan as an aligned table (old, new, "kept (reason)") for a terminal.
std::string PlanTable(const NamePlan& plan);
// The plan as one JSON object: folder, newFolderName, pairs, counts; `extra` members (already
// written as `"name": value` texts) are added at the end.
std::string PlanJson(const NamePlan& plan, const std::vector<std::string>& extra = {});

}  // namespace cli
