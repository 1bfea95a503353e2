#include "engine/carry_out_pass.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/files/files.h"

namespace engine {
namespace {

class Carrier {
 public:
  Carrier(FolderPass& pass, const std::string& folder, FolderListing* listing, LastReading last)
      : pass_(pass),
        renames_(listing != nullptr ? win::FolderRenames(folder, listing->entries, listing->state)
                                    : win::FolderRenames(folder)),
        listing_(listing),
        last_(last) {
    // The listing has given the folder's names; it is not held while the pass runs.
    if (listing_ != nullptr) *listing_ = FolderListing{};
    int64_t cycles = 0;
    for (const PassStep& step : pass.steps) cycles = std::max(cycles, step.cycle + 1);
    cycleSteps_.resize(std::size_t(cycles));
    cycleEntries_.resize(std::size_t(cycles));
    for (const PassStep& step : pass.steps)
      if (step.cycle >= 0) cycleEntries_[std::size_t(step.cycle)].push_back(step.entry);
  }

  void Run(const std::function<void(std::size_t)>& each) {
    for (std::size_t k = 0; k < pass_.steps.size(); ++k) {
      Step(k);
      if (each) each(k + 1);
    }
    GiveBackTwins();
  }

 private:
  PassEntry& EntryOf(const PassStep& step) { return pass_.entries[step.entry]; }

  void Step(std::size_t k) {
    const PassStep& step = pass_.steps[k];
    PassEntry& entry = EntryOf(step);
    // A file of a cycle that was put back, or one whose first rename failed, stays where it is.
    if (entry.outcome != EntryOutcome::Rename) return;
    if (renames_.Rename(step.from, step.to).ok()) {
      if (step.cycle >= 0) cycleSteps_[std::size_t(step.cycle)].push_back(k);
      return;
    }
    entry.outcome = EntryOutcome::Failed;
    if (step.cycle >= 0) PutCycleBack(step.cycle);
  }

  // The renames of the cycle undone, last first: each gives back a name that the one before it
  // needs, and the parked file comes back from its temporary name. Nothing outside the cycle
  // waits for a name of it, so nothing else is disturbed.
  void PutCycleBack(int64_t cycle) {
    std::vector<std::size_t>& done = cycleSteps_[std::size_t(cycle)];
    for (auto k = done.rbegin(); k != done.rend(); ++k) {
      const PassStep& step = pass_.steps[*k];
      (void)renames_.PutBack(step.to, step.from);
    }
    done.clear();
    for (const std::size_t entry : cycleEntries_[std::size_t(cycle)])
      pass_.entries[entry].outcome = EntryOutcome::Failed;
  }

  void GiveBackTwins() {
    std::vector<win::ListedEntry> names;
    win::FolderState state;
    // The same reading of the folder either way; only a kept one is made into a listing.
    const bool keep = listing_ != nullptr && last_ == LastReading::Kept;
    const std::vector<std::string> back = keep ? renames_.Finish(names, state) : renames_.Finish();
    if (keep) *listing_ = ListingFrom(std::move(names), state);
    if (back.empty()) return;
    const std::unordered_set<std::string> givenBack(back.begin(), back.end());
    for (PassEntry& entry : pass_.entries)
      if (entry.outcome == EntryOutcome::Rename && givenBack.contains(entry.current))
        entry.outcome = EntryOutcome::Failed;
  }

  FolderPass& pass_;
  win::FolderRenames renames_;
  FolderListing* listing_;  // the last reading of the folder, or null
  LastReading last_;
  std::vector<std::vector<std::size_t>> cycleSteps_;    // per cycle: its renames done so far
  std::vector<std::vector<std::size_t>> cycleEntries_;  // per cycle: its entries
};

}  // namespace

void CarryOutPass(FolderPass& pass, const std::string& folder,
                  const std::function<void(std::size_t)>& each) {
  Carrier(pass, folder, nullptr, LastReading::Dropped).Run(each);
}

void CarryOutPass(FolderPass& pass, const std::string& folder,
                  const std::function<void(std::size_t)>& each, FolderListing& listing,
                  LastReading last) {
  Carrier(pass, folder, &listing, last).Run(each);
}

void IdentifyParkedFiles(FolderPass& pass, const std::string& folder) {
  for (PassStep& step : pass.steps)
    if (step.parked) (void)win::GetEntryId(folder + step.from, step.file);
}

}  // namespace engine
