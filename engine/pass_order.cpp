// The second half of a pass: which entries keep their names because of other names, and the order
// of the renames. Names compare as the rename pass compares them (folded, as one host folder that
// ignores case would hold them), so the plan and the pass agree on every entry. Each entry costs
// a few lookups in flat tables; there is no second reading of the folder.
//
// A rename waits for the files that hold its new name to move away. Each name is taken by one
// entry at most, so every file lets one other go next: chains run from their far end, as
// renumbering needs, and what is left waits in cycles (a swap). One file of each cycle moves to a
// temporary name first, which frees its name for the rest of the cycle, and takes its new name
// last.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/folder_listing.h"
#include "engine/folder_pass.h"
#include "engine/rename_plan.h"
#include "platform/files/folded_name_table.h"
#include "platform/text/case_map.h"

namespace engine {
namespace {

constexpr int32_t kNone = -1;

struct Key {
  int32_t outside = 0;       // names of the folder that fold to it and are no entry of the pass
  int32_t holders = kNone;   // the first entry whose current name folds to it
  int32_t claimant = kNone;  // the entry that takes it as its new name
};

class Settler {
 public:
  Settler(FolderPass& pass, const FolderListing& folder)
      : pass_(pass),
        folder_(folder),
        count_(pass.entries.size()),
        folded_(folder.entries.size() + count_),
        own_(count_, kNone),
        target_(count_, kNone),
        nextHolder_(count_, kNone) {
    keys_.reserve(folder.entries.size() + count_);
  }

  void Run() {
    ReadHolders();
    ClaimNames();
    KeepBehindKept();
    OrderSteps();
  }

 private:
  EntryOutcome& Outcome(int32_t i) { return pass_.entries[std::size_t(i)].outcome; }
  bool Renames(int32_t i) { return Outcome(i) == EntryOutcome::Rename; }

  // The number of the key that `name` folds to; a new key for a name not seen yet.
  int32_t KeyIdOf(std::string_view name) {
    const int32_t id = folded_.Add(text::FoldCase(name));
    if (std::size_t(id) == keys_.size()) keys_.emplace_back();
    return id;
  }
  Key& KeyAt(int32_t id) { return keys_[std::size_t(id)]; }

  // The keys of the names nameOf(0) ... nameOf(count - 1), folded; new keys for names not seen yet.
  template <typename NameOf>
  std::vector<int32_t> KeyIdsOf(std::size_t count, const NameOf& nameOf) {
    std::vector<int32_t> ids(count);
    folded_.AddEach(
        count, [&](std::size_t n) { return text::FoldCase(nameOf(n)); },
        [&](std::size_t n, int32_t id, bool added) {
          if (added) keys_.emplace_back();
          ids[n] = id;
        });
    return ids;
  }

  void ReadHolders() {
    // The entries by their names byte for byte; of two entries of the same name the first.
    win::FoldedNameTable byName(count_);
    std::vector<int32_t> entryOf(count_, kNone);
    byName.AddEach(
        count_, [&](std::size_t i) -> std::string_view { return pass_.entries[i].current; },
        [&](std::size_t i, int32_t id, bool added) {
          if (added) entryOf[std::size_t(id)] = int32_t(i);
        });
    const std::vector<win::ListedEntry>& listed = folder_.entries;
    const std::vector<int32_t> keyIds =
        KeyIdsOf(listed.size(), [&](std::size_t e) -> std::string_view { return listed[e].name; });
    byName.FindEach(
        listed.size(), [&](std::size_t e) -> std::string_view { return listed[e].name; },
        [&](std::size_t e, int32_t found) {
          Key& key = KeyAt(keyIds[e]);
          if (found == win::FoldedNameTable::kNone) {
            ++key.outside;
            return;
          }
          const int32_t i = entryOf[std::size_t(found)];
          own_[std::size_t(i)] = keyIds[e];
          nextHolder_[std::size_t(i)] = key.holders;
          key.holders = i;
        });
  }

  // In list order: the first entry to ask for a name gets it, unless something outside the pass
  // holds it.
  void ClaimNames() {
    std::vector<int32_t> asking;
    asking.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) {
      PassEntry& entry = pass_.entries[i];
      if (entry.outcome != EntryOutcome::Rename) continue;
      if (own_[i] == kNone) {
        entry.outcome = EntryOutcome::Gone;
        continue;
      }
      asking.push_back(int32_t(i));
    }
    const std::vector<int32_t> targetIds = KeyIdsOf(asking.size(), [&](std::size_t a) {
      return StoredPart(pass_.entries[std::size_t(asking[a])].name);
    });
    for (std::size_t a = 0; a < asking.size(); ++a) {
      const std::size_t i = std::size_t(asking[a]);
      Key& target = KeyAt(targetIds[a]);
      if (target.outside > 0) {
        Outcome(int32_t(i)) = EntryOutcome::HeldOutside;
      } else if (target.claimant != kNone) {
        Outcome(int32_t(i)) = EntryOutcome::SameNameInPass;
      } else {
        target.claimant = int32_t(i);
        target_[i] = targetIds[a];
      }
    }
  }

  // An entry that keeps its name keeps the one who asked for it from getting it, and so on down
  // the chain.
  void KeepBehindKept() {
    std::vector<int32_t> staying;
    for (std::size_t i = 0; i < count_; ++i)
      if (!Renames(int32_t(i)) && own_[i] != kNone) staying.push_back(int32_t(i));
    while (!staying.empty()) {
      const int32_t j = staying.back();
      staying.pop_back();
      const int32_t c = KeyAt(own_[std::size_t(j)]).claimant;
      if (c == kNone || c == j || !Renames(c)) continue;
      Outcome(c) = EntryOutcome::HeldByKept;
      staying.push_back(c);
    }
  }

  // The entry that waits for `i` to leave its name.
  int32_t Next(int32_t i) { return next_[std::size_t(i)]; }

  // Next of every entry that renames, found once, before the steps are ordered. The keys of the
  // entries' own names are numbered in the folder's order, so the list's order reads them far
  // apart: the key of an entry some places ahead is asked for from memory meanwhile.
  void FindNext() {
    constexpr std::size_t kAhead = 16;
    next_.assign(count_, kNone);
    for (std::size_t i = 0; i < count_; ++i) {
      if (i + kAhead < count_ && own_[i + kAhead] != kNone)
        __builtin_prefetch(&KeyAt(own_[i + kAhead]));
      if (!Renames(int32_t(i))) continue;
      const int32_t c = KeyAt(own_[i]).claimant;
      if (c != kNone && c != int32_t(i) && Renames(c)) next_[i] = c;
    }
  }

  void OrderSteps() {
    pending_.assign(count_, 0);
    state_.assign(count_, kWaiting);
    cycle_.assign(count_, -1);
    temporary_.clear();
    FindNext();
    for (std::size_t i = 0; i < count_; ++i) {
      if (!Renames(int32_t(i))) continue;
      for (int32_t h = KeyAt(target_[i]).holders; h != kNone; h = nextHolder_[std::size_t(h)])
        if (h != int32_t(i)) ++pending_[i];
    }
    for (std::size_t i = 0; i < count_; ++i)
      if (Renames(int32_t(i)) && state_[i] == kWaiting && pending_[i] == 0) Finish(int32_t(i));
    BreakCycles();
  }

  // Steps are appended in the order they will run, and this is the only place that orders them:
  // CarryOutPass runs pass.steps front to back, JournalPairs writes them to the journal in the
  // same order before the first one runs, and recovery puts the names back from the journal's
  // last pair to its first. So the journal lists the renames in the order they run by
  // construction; nothing may reorder pass.steps after this.
  // `from` and `to` are names the pass holds (an entry's or one it keeps), not copies.
  void Emit(int32_t i, const std::string& from, const std::string& to, bool parked) {
    PassStep step;
    step.from = StepName(from);
    step.to = StepName(to);
    step.entry = std::size_t(i);
    step.parked = parked;
    step.cycle = cycle_[std::size_t(i)];
    pass_.steps.push_back(std::move(step));
  }

  // The entry's new name as the folder stores it: the composed name itself unless it ends in dots
  // or blanks.
  const std::string& StoredNameOf(const PassEntry& entry) {
    if (StoredPart(entry.name).size() == entry.name.size()) return entry.name;
    return pass_.Keep(StoredName(entry.name));
  }

  // The entry's last step, to its new name; then whoever waited for its old name, in turn.
  void Finish(int32_t i) {
    for (int32_t s = i; s != kNone;) {
      const std::size_t at = std::size_t(s);
      const bool wasParked = state_[at] == kParked;
      const PassEntry& entry = pass_.entries[at];
      Emit(s, wasParked ? *temporary_[at] : entry.current, StoredNameOf(entry), false);
      state_[at] = kDone;
      // A parked file let its successor go when it was parked.
      if (wasParked) return;
      s = Released(s);
    }
  }

  // `i` has left its old name: the one waiting for it may go when nothing else holds it.
  int32_t Released(int32_t i) {
    const int32_t next = Next(i);
    if (next == kNone || --pending_[std::size_t(next)] > 0) return kNone;
    return next;
  }

  // What is still waiting waits in cycles, each reached by following who waits for whom.
  void BreakCycles() {
    std::vector<char> seen(count_, 0);  // 1 on the current walk, 2 walked
    std::vector<int32_t> walk;
    int64_t cycles = 0;
    for (std::size_t start = 0; start < count_; ++start) {
      walk.clear();
      int32_t x = int32_t(start);
      while (x != kNone && Renames(x) && state_[std::size_t(x)] == kWaiting &&
             seen[std::size_t(x)] == 0) {
        seen[std::size_t(x)] = 1;
        walk.push_back(x);
        x = Next(x);
      }
      const bool cycle = x != kNone && seen[std::size_t(x)] == 1 && Renames(x) &&
                         state_[std::size_t(x)] == kWaiting;
      if (cycle) {
        bool member = false;
        for (const int32_t w : walk) {
          member = member || w == x;
          if (member) cycle_[std::size_t(w)] = cycles;
        }
        ++cycles;
        Park(x);
      }
      for (const int32_t w : walk) seen[std::size_t(w)] = 2;
    }
  }

  void Park(int32_t i) {
    const std::size_t at = std::size_t(i);
    temporary_[at] = &pass_.Keep(FreeTemporaryName());
    Emit(i, pass_.entries[at].current, *temporary_[at], true);
    state_[at] = kParked;
    if (const int32_t next = Released(i); next != kNone) Finish(next);
  }

  // A hidden name of this pass that no name of the folder or of the pass folds to.
  std::string FreeTemporaryName() {
    for (;;) {
      std::string name = ".corvane-swap-" + std::to_string(++temporaries_);
      Key& key = KeyAt(KeyIdOf(name));
      if (key.outside > 0 || key.holders != kNone || key.claimant != kNone) continue;
      ++key.outside;
      return name;
    }
  }

  enum : char { kWaiting, kParked, kDone };

  FolderPass& pass_;
  const FolderListing& folder_;
  std::size_t count_;
  win::FoldedNameTable folded_;  // every name the pass meets, folded; numbered as keys_
  std::vector<Key> keys_;        // by the number of the folded name
  std::vector<int32_t> own_;     // per entry: the key of its current name; kNone when not there
  std::vector<int32_t> target_;  // per entry that renames: the key of its new name
  std::vector<int32_t> nextHolder_;
  std::vector<int32_t> next_;     // per entry that renames: the entry that waits for it, or kNone
  std::vector<int32_t> pending_;  // holders of the entry's new name still to move away
  std::vector<char> state_;
  std::vector<int64_t> cycle_;
  // The temporary names of the parked entries, by entry: one per cycle, a few in a pass.
  std::unordered_map<std::size_t, const std::string*> temporary_;  // kept by the pass
  int64_t temporaries_ = 0;
};

}  // namespace

void SettlePass(FolderPass& pass, const FolderListing& folder) {
  pass.steps.clear();
  pass.stepNames.clear();
  Settler(pass, folder).Run();
}

}  // namespace engine
