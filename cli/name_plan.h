// The pairs of old and new names the engine put into its two lists, with the reason why a file
// keeps its name, as the command line prints them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// The names are parts of the engine's pass, which outlives the plan: a plan of a million files
// holds no copy of their names.
struct NamePair {
  std::string_view oldName;
  std::string_view newName;
  PairStatus status = PairStatus::Rename;
  std::string_view reason;  // why the file keeps its name, as the window says it; "" for Rename
};

struct NamePlan {
  std::string folder;  // the host folder
  std::optional<std::string> newFolderName;
  // Why the folder keeps its name although a new one was asked for; "" when it is renamed.
  std::string folderKept;
  std::vector<NamePair> pairs;
  int64_t Count(PairStatus status) const;
};

// Reads the engine's pass of `form`: after the preview what it will do, after the rename what it
// did.
NamePlan ReadPlan(engine::BareMainForm& form, const std::string& hostFolder);

// The plan as an aligned table (old, new, "kept (reason)") for a terminal, handed to `write` in
// pieces as it is made.
void WritePlanTable(const NamePlan& plan, const std::function<void(std::string_view)>& write);
// The same table as one text.
std::string PlanTable(const NamePlan& plan);
// The plan as one JSON object: folder, newFolderName, pairs, counts; `extra` members (already
// written as `"name": value` texts) are added at the end.
std::string PlanJson(const NamePlan& plan, const std::vector<std::string>& extra = {});

}  // namespace cli
