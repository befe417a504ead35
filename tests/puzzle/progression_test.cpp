/*
 * Follows what happens when the player's small level is raised: the price's listeners carry the
 * player into the next level where needed, update the streak and rebuild the board. Tests write
 * only CurrentSmallLevel and then read the player data, the level data and the model. They also
 * pin the two edges, the end of the last level and a position with no row in the table.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "core/LevelSystem.h"

namespace puzzletest {
namespace {

using stowlark::PlayerType;

class Progression : public PuzzleFixture {
 protected:
  // Five levels of ten small levels; a row's box count tells levels apart
  // and its unlock count small levels.
  void FiveLevels() {
    // Box and unlock counts identify the row in use: level 3, small level 1 gives 13 boxes with 1
    // open, so a board built from the wrong row shows up at once.
    Levels(5);
    std::vector<Row> rows;
    for (int level = 1; level <= 5; ++level)
      for (int small = 1; small <= 10; ++small)
        rows.push_back({.level = level, .small = small, .itemNumber = 3, .boxes = 10 + level, .unlock = small,
                        .currentMax = 1, .targets = {0, 0, 0, 0, 3}});
    Rows(rows);
  }
};

// Winning small level 10 writes 11, which is turned into the next level. From level 2 that lands
// on level 3, small level 1, with a streak gain of 2. Going from level 4 into the last level lands
// on small level 10 with a gain of 3.
TEST_F(Progression, WinningASmallLevelMovesOnAndSetsUpTheNextBoard) {
  struct Case {
    const char* name;
    int level, small;            // where the small level was won
    int toLevel, toSmall;        // where the player lands
    int streakGain;
    std::vector<int> cleared;    // levels marked cleared
  };
  const std::vector<Case> cases = {
      {"small level 3 of level 1", 1, 3, 1, 4, 1, {}},
      {"small level 9", 2, 9, 2, 10, 1, {}},
      {"last small level of level 2", 2, 10, 3, 1, 2, {2}},
      {"last small level of the level before the last", 4, 10, 5, 10, 3, {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewFolders();
    FiveLevels();
    StartAt(c.level, c.small);
    auto& m = Model();
    auto& levels = stowlark::Stowlark::Interface().GetSystem<stowlark::LevelSystem>();
    // A tile on the old board and a lowered new-level flag make sure the later checks see a real
    // reset, not values that were right from the start.
    m.TidyBox[0]->Items().push_back(Tile(1));
    m.IsNewLevel.SetValue(false);
    const int streak = Players().Value(PlayerType::CurrentStreak);
    ASSERT_EQ(streak, 0);

    Players().Price(PlayerType::CurrentSmallLevel).SetValue(c.small + 1);

    EXPECT_EQ(Players().Value(PlayerType::CurrentLevel), c.toLevel);
    EXPECT_EQ(Players().Value(PlayerType::CurrentSmallLevel), c.toSmall);
    EXPECT_EQ(Players().Value(PlayerType::CurrentStreak), streak + c.streakGain);
    EXPECT_EQ(Players().Value(PlayerType::MaxStreak), c.streakGain) << "from a new player's 0";
    for (int l = 1; l <= 5; ++l) {
      const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), l) != c.cleared.end();
      // LevelLocked holds true for a cleared level, despite its name.
      EXPECT_EQ(levels.LevelDataBindable.at(l)->LevelLocked.Value(), cleared) << "level " << l;
    }
    // The new board belongs to the row of the new position.
    EXPECT_EQ(m.CurrentItemLevelConfig.LevelId, c.toLevel);
    EXPECT_EQ(m.CurrentItemLevelConfig.SmallLevelId, c.toSmall);
    ASSERT_EQ(m.TidyBox.size(), static_cast<size_t>(10 + c.toLevel));
    EXPECT_EQ(m.GetUnLockedBox(), c.toSmall);
    EXPECT_EQ(m.GetMaxItemNumber(), 0);
    EXPECT_TRUE(m.IsNewLevel.Value());
    ASSERT_EQ(m.CurrentStorageItemConfigs.size(), 3u);
    // Kind IDs run on across small levels, three to each here: small level 4 starts at 3 * 3 + 1 =
    // 10.
    EXPECT_EQ(m.CurrentStorageItemConfigs[0].ItemID, (c.toSmall - 1) * 3 + 1);
    EXPECT_EQ(SavedBoard().size(), static_cast<size_t>(10 + c.toLevel));
  }
}

// There is no sixth level to enter, so 11 is brought back to 10, while the streak still grows by
// 2.
TEST_F(Progression, SmallLevelElevenAtTheLastLevelStaysAtTen) {
  FiveLevels();
  StartAt(5, 10);
  Model();
  const int streak = Players().Value(PlayerType::CurrentStreak);
  Players().Price(PlayerType::CurrentSmallLevel).SetValue(11);
  EXPECT_EQ(Players().Value(PlayerType::CurrentLevel), 5);
  EXPECT_EQ(Players().Value(PlayerType::CurrentSmallLevel), 10);
  EXPECT_EQ(Players().Value(PlayerType::CurrentStreak), streak + 2);
}

// The old row and its five boxes stay, but the tile kinds for the new position are empty. Drawing
// a tile then throws a TableError, as there is nothing to choose from.
TEST_F(Progression, ARowMissingFromTheTableKeepsThePreviousRow) {
  Rows({{.level = 1, .small = 1, .boxes = 5}});
  auto& m = Model();
  Players().Price(PlayerType::CurrentSmallLevel).SetValue(2);
  EXPECT_EQ(m.CurrentItemLevelConfig.SmallLevelId, 1);
  EXPECT_EQ(m.TidyBox.size(), 5u);
  EXPECT_TRUE(m.CurrentStorageItemConfigs.empty());
  stowlark::StorageBoxBindableProperty box;
  EXPECT_THROW(m.GetRandomItemConfig(box, stowlark::ItemState::Normal), stowlark::TableError);
}

}  // namespace
}  // namespace puzzletest
