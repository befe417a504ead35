/*
 * Turns the packaged small-level rows into a checked lookup table. One pass over the rows enforces
 * their order, the box and item limits and the target ids, and works out the id at which each
 * row's items start. The first fault throws, so a caller gets either a complete table or none.
 * Lookups go through an index from level and small level to the row's position, which rows and
 * first ids share.
 */
#include "core/SmallLevelTable.h"

#include "core/JsonRecordIO.h"
#include "core/StorageRecords.h"

namespace stowlark {
namespace {

// Rows are counted from 0 in the message. It never returns, so the checks after a call can rely on
// the one before.
[[noreturn]] void Fault(size_t row, const SmallLevelRow& r, const std::string& what) {
  throw TableError("packaged table \"StorageItemLevelConfig\": row " + std::to_string(row) + " (level " +
                   std::to_string(r.LevelId) + "-" + std::to_string(r.SmallLevelId) + ") " + what);
}

std::string Field(const char* name, int value) { return std::string("has ") + name + " " + std::to_string(value); }

}  // namespace

SmallLevelTable SmallLevelTable::Load(IStorage& storage, int levelCount) {
  return Check(storage.LoadTable<std::vector<SmallLevelRow>>("StorageItemLevelConfig"), levelCount);
}

SmallLevelTable SmallLevelTable::Check(const std::vector<SmallLevelRow>& rows, int levelCount) {
  if (rows.empty()) throw TableError("packaged table \"StorageItemLevelConfig\" has no rows");
  SmallLevelTable table;
  table.rows_ = rows;
  table.levelCount_ = levelCount;
  // Zero stands for "before the first row", as real levels, small levels and item ids start at 1.
  int previousLevel = 0, previousSmall = 0, lastId = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const SmallLevelRow& r = rows[i];
    // Levels in order, each with its small levels 1, 2, 3 ... without gaps.
    if (r.LevelId < 1 || r.LevelId > levelCount)
      Fault(i, r, Field("LevelId", r.LevelId) + " (the levels are 1.." + std::to_string(levelCount) + ")");
    if (r.LevelId == previousLevel) {
      // After small level 2 only 3 may follow, so a repeat, a gap or a step back fails, as does a
      // row past the last small level.
      if (r.SmallLevelId != previousSmall + 1 || r.SmallLevelId > kSmallLevelsPerLevel)
        Fault(i, r, Field("SmallLevelId", r.SmallLevelId) + " after " + std::to_string(previousSmall));
    } else {
      // A new level begins here, so the one before it must have been complete. The last level has
      // no successor and is checked after the loop.
      if (previousLevel != 0 && previousSmall != kSmallLevelsPerLevel)
        Fault(i, r, "follows small level " + std::to_string(previousLevel) + "-" + std::to_string(previousSmall) +
                        ": level " + std::to_string(previousLevel) + " lacks small levels " +
                        std::to_string(previousSmall + 1) + ".." + std::to_string(kSmallLevelsPerLevel));
      // With previousLevel still 0 this makes the first row level 1. It also refuses a return to
      // an earlier level.
      if (r.LevelId != previousLevel + 1)
        Fault(i, r, "follows level " + std::to_string(previousLevel) + ": level " + std::to_string(previousLevel + 1) +
                        " has no rows");
      if (r.SmallLevelId != 1) Fault(i, r, Field("SmallLevelId", r.SmallLevelId) + " as the level's first row");
      // Item ids start again at 1 in each level.
      lastId = 0;
    }
    previousLevel = r.LevelId;
    previousSmall = r.SmallLevelId;

    if (r.ItemNumber < 1) Fault(i, r, Field("ItemNumber", r.ItemNumber));
    if (r.BoxNumber < 1 || r.BoxNumber > kMaxBoxes)
      Fault(i, r, Field("BoxNumber", r.BoxNumber) + " (1.." + std::to_string(kMaxBoxes) + ")");
    // Both kinds of box share one limit. BoxNumber was checked just before, so the upper bound in
    // the message cannot be negative.
    if (r.PayBoxNumber < 0 || r.BoxNumber + r.PayBoxNumber > kMaxBoxes)
      Fault(i, r, Field("PayBoxNumber", r.PayBoxNumber) + " (0.." + std::to_string(kMaxBoxes - r.BoxNumber) + ")");
    if (r.UnLockBoxNumber < 1 || r.UnLockBoxNumber > r.BoxNumber)
      Fault(i, r, Field("UnLockBoxNumber", r.UnLockBoxNumber) + " (1..BoxNumber " + std::to_string(r.BoxNumber) + ")");
    if (r.CurrentMaxNumber < 0 || r.CurrentMaxNumber > r.ItemNumber)
      Fault(i, r, Field("CurrentMaxNumber", r.CurrentMaxNumber) + " (0..ItemNumber " + std::to_string(r.ItemNumber) + ")");

    // Ids run on from row to row within a level: if the first row has 8 items and the second 5,
    // they get 1..8 and 9..13.
    const int first = lastId + 1, last = first + r.ItemNumber - 1;
    table.firstIds_.push_back(first);
    lastId = last;
    // Targets: ascending kind ids of the row's chain, the finish last; the
    // unused ones are 0 and come after the used ones.
    const std::pair<const char*, int> targets[] = {
        {"Target1", r.Target1}, {"Target2", r.Target2}, {"Target3", r.Target3}, {"Target4", r.Target4}};
    // Starting one below the chain lets its first id be the first target.
    int previous = first - 1;
    bool unused = false;
    for (const auto& [name, value] : targets) {
      if (value == 0) {
        unused = true;
        continue;
      }
      // For the chain 9..13 with finish 13, the targets 10, 12, 0, 0 pass. 10, 0, 12, 0 fails at
      // 12 because it follows an unused one, and 12, 10 fails at 10 because it does not ascend.
      if (unused || value <= previous || value < first || value >= r.TargetFinish)
        Fault(i, r, Field(name, value) + " (targets ascend within " + std::to_string(first) + ".." +
                        std::to_string(last) + ", below TargetFinish " + std::to_string(r.TargetFinish) + ")");
      previous = value;
    }
    // Targets were only held below the finish, so this test is also what keeps them from passing
    // the end of the chain. The finish need not be the chain's last id.
    if (r.TargetFinish < first || r.TargetFinish > last)
      Fault(i, r, Field("TargetFinish", r.TargetFinish) + " beyond the chain " + std::to_string(first) + ".." +
                      std::to_string(last));
    // The position fits rows_ and firstIds_ alike, because each row adds exactly one first id. The
    // order checks above rule out a repeated key.
    table.index_[{r.LevelId, r.SmallLevelId}] = i;
  }
  // Rows above levelCount were refused in the loop, so a difference here means that the table ends
  // too early.
  if (previousLevel != levelCount)
    throw TableError("packaged table \"StorageItemLevelConfig\" has no rows for level " +
                     std::to_string(previousLevel + 1));
  // A table whose last row is small level 7 of 10 is reported as lacking 8..10.
  if (previousSmall != kSmallLevelsPerLevel)
    throw TableError("packaged table \"StorageItemLevelConfig\": level " + std::to_string(previousLevel) +
                     " lacks small levels " + std::to_string(previousSmall + 1) + ".." +
                     std::to_string(kSmallLevelsPerLevel));
  return table;
}

// Returns null for an unknown pair. The row belongs to the table, so the pointer must not outlive
// it.
const SmallLevelRow* SmallLevelTable::Find(int level, int smallLevel) const {
  auto it = index_.find({level, smallLevel});
  return it == index_.end() ? nullptr : &rows_[it->second];
}

// The row is looked up by its two numbers, not its address, so a copy works as well. An unknown
// row gets 1, the first id of a level.
int SmallLevelTable::FirstItemId(const SmallLevelRow& row) const {
  auto it = index_.find({row.LevelId, row.SmallLevelId});
  return it == index_.end() ? 1 : firstIds_[it->second];
}

int SmallLevelTable::SmallLevelCount(int level) const {
  // Counts up from small level 1 to the first one missing, so an unknown level gives 0.
  int n = 0;
  while (index_.count({level, n + 1})) ++n;
  return n;
}

}  // namespace stowlark

namespace stowlark {

STOWLARK_JSON_RECORD(SmallLevelRow, LevelId, SmallLevelId, ItemNumber, BoxNumber, PayBoxNumber,
                     UnLockBoxNumber, CurrentMaxNumber, Target1, Target2, Target3, Target4, TargetFinish)

}  // namespace stowlark
