// Another program at work in the folder while a pass runs: it adds a file, removes one or renames
// one that the pass has not reached yet. The recovery must then give every file of the pass its
// old name back and leave the other program's work as that program made it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/fault_matrix.h"

namespace faults {

enum class OtherAct { Add, Remove, Rename };

struct OtherProgram {
  const char* label;
  OtherAct act;
};

inline constexpr OtherProgram kOtherPrograms[] = {
    {"another program adds a file", OtherAct::Add},
    {"another program removes a file", OtherAct::Remove},
    {"another program renames a file", OtherAct::Rename},
};

inline constexpr char kAddedByOther[] = "added by another program.txt";
inline constexpr char kMovedByOther[] = "moved by another program.jpg";

// Does the act in the host folder; `touched` names the file removed or renamed.
void ActAsOther(OtherAct act, const fs::path& folder, const std::string& touched);

// `wanted` as the folder must hold it after the recovery, when `touchedContent` is the content of
// the file the act touched: the added file besides, the removed one gone, the renamed one under
// its new name only.
std::vector<Wanted> WantedAfterOther(OtherAct act, std::vector<Wanted> wanted,
                                     const std::string& touchedContent);

}  // namespace faults
