#include "tests/faults/other_program.h"

#include <fstream>

namespace faults {

void ActAsOther(OtherAct act, const fs::path& folder, const std::string& touched) {
  if (act == OtherAct::Add) std::ofstream(folder / kAddedByOther) << "not ours";
  if (act == OtherAct::Remove) fs::remove(folder / touched);
  if (act == OtherAct::Rename) fs::rename(folder / touched, folder / kMovedByOther);
}

std::vector<Wanted> WantedAfterOther(OtherAct act, std::vector<Wanted> wanted,
                                     const std::string& touchedContent) {
  if (act == OtherAct::Add) wanted.push_back({"not ours", {kAddedByOther}});
  if (act == OtherAct::Remove)
    std::erase_if(wanted, [&](const Wanted& w) { return w.content == touchedContent; });
  for (Wanted& w : wanted)
    if (act == OtherAct::Rename && w.content == touchedContent) w.names = {kMovedByOther};
  return wanted;
}

}  // namespace faults
