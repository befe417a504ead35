#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "puzzle/Generation.h"

namespace puzzletest {
namespace {

class PackagedTableStart : public PuzzleFixture {};

// The game's own tables: the model starts on the first small level and its
// opening fill puts tiles of that small level into every open box.
TEST_F(PackagedTableStart, FirstSmallLevelStartsAndFills) {
  auto& m = Model();
  ASSERT_FALSE(m.StorageItemLevelConfig.empty());
  EXPECT_EQ(m.CurrentItemLevelConfig.LevelId, 1);
  EXPECT_EQ(m.CurrentItemLevelConfig.SmallLevelId, 1);
  ASSERT_FALSE(m.CurrentStorageItemConfigs.empty());
  ASSERT_GT(m.GetUnLockedBox(), 0);
  stowlark::Generation gen;
  auto result = gen.SpawnedItem(m);
  EXPECT_FALSE(result.recordedStep);
  for (int i = 0; i < m.GetUnLockedBox(); ++i) {
    EXPECT_GT(m.TidyBox[i]->Count(), 0) << "box " << i;
    for (const auto& tile : m.TidyBox[i]->Items())
      EXPECT_EQ(m.CurrentStorageItemConfigs[m.GetCurrentIDIndex(tile.ItemID)].ItemID, tile.ItemID);
  }
  EXPECT_FALSE(result.gameOver);
}

}  // namespace
}  // namespace puzzletest
