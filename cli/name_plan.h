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
  Failed,     // the rename did not happen (the name is taken, or the file system refused)
};
const char* StatusWord(PairStatus status);  // "rename", "kept"
const char* ReasonText(PairStatus status);  // "excluded", ...; "" for Rename

struct NamePair {
  std::string oldName;
  std::string newName;
  PairStatus status = PairStatus::Rename;
};

struct NamePlan {
  std::string folder;  // the host folder
  std::optional<std::string> newFolderName;
  std::vector<NamePair> pairs;
  int64_t Count(PairStatus status) const;
};

// Reads the two lists of `form` after the preview.
NamePlan ReadPlan(engine::BareMainForm& form, const std::string& hostFolder);
// After the rename: the files the pass left with their old names (the positions of KeptAt).
void MarkKept(NamePlan& plan, const std::vector<int64_t>& keptAt);

// The plan as an aligned table (old, new, "kept (reason)") for a terminal.
std::string PlanTable(const NamePlan& plan);
// The plan as one JSON object: folder, newFolderName, pairs, counts; `extra` members (already
// written as `"name": value` texts) are added at the end.
std::string PlanJson(const NamePlan& plan, const std::vector<std::string>& extra = {});

}  // namespace cli
