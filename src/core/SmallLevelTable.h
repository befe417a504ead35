#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/IStorage.h"
#include "core/JsonRecord.h"

namespace stowlark {

// The numbers of one row of the packaged table "StorageItemLevelConfig"
// that the save checks and the table checks need (the board model reads
// the whole row itself).
struct SmallLevelRow {
  int LevelId = 0;
  int SmallLevelId = 0;
  int ItemNumber = 0;
  int BoxNumber = 0;
  int PayBoxNumber = 0;
  int UnLockBoxNumber = 0;
  int CurrentMaxNumber = 0;
  int Target1 = 0;
  int Target2 = 0;
  int Target3 = 0;
  int Target4 = 0;
  int TargetFinish = 0;
};
STOWLARK_JSON_RECORD_DECLARE(SmallLevelRow)

// The small-level table, checked as a whole at start: every level of
// "LevelConfig" has its small levels 1..10 in table order, every row's box
// counts and targets lie in range. Kind ids run on through the small levels
// of one level, so a row's chain is FirstItemId .. FirstItemId+ItemNumber-1.
class SmallLevelTable {
 public:
  // The most boxes (normal and pay) one board may have.
  static constexpr int kMaxBoxes = 20;
  // Every level has this many small levels (the progression moves on after
  // the tenth).
  static constexpr int kSmallLevelsPerLevel = 10;

  // Reads and checks the table; throws TableError naming the table, the row
  // and the field of the first fault.
  static SmallLevelTable Load(IStorage& storage, int levelCount);
  // Checks rows as read from the table (rows in table order).
  static SmallLevelTable Check(const std::vector<SmallLevelRow>& rows, int levelCount);

  // The row of (level, small level); nullptr when the table has none.
  const SmallLevelRow* Find(int level, int smallLevel) const;
  // The first kind id of a row's chain.
  int FirstItemId(const SmallLevelRow& row) const;
  int LastItemId(const SmallLevelRow& row) const { return FirstItemId(row) + row.ItemNumber - 1; }
  // Small levels of a level (0 for a level without rows).
  int SmallLevelCount(int level) const;
  int LevelCount() const { return levelCount_; }

 private:
  std::vector<SmallLevelRow> rows_;
  std::map<std::pair<int, int>, size_t> index_;
  std::vector<int> firstIds_;  // per row
  int levelCount_ = 0;
};

}  // namespace stowlark
