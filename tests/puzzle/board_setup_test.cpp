/*
 * Checks how the model builds its item catalogue, boxes, targets and progress from the level
 * table, and how it restores a saved board instead. A test first writes rows, and where needed a
 * start position, preferences or a saved board, and then calls Model(), which does the set-up from
 * them. Inputs must therefore be in place before that call. Restart() sets the model up again from
 * what was saved, and loops over cases call NewFolders() so that one case's saves do not reach the
 * next.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PuzzleFixture.h"
#include "core/IStorage.h"

namespace puzzletest {
namespace {

using stowlark::BoxState;

class BoardSetup : public PuzzleFixture {};

// Item numbers run on through the small levels of a level and start again at 1 in the next level:
// 5 kinds give 1 to 5, the next 4 give 6 to 9. Sprite names count within the small level instead,
// and the last kind is named max, even when it is the only one.
TEST_F(BoardSetup, CatalogueNumbersKindsThroughTheSmallLevelsOfALevel) {
  Rows({{.level = 1, .small = 1, .itemNumber = 5},
        {.level = 1, .small = 2, .itemNumber = 4},
        {.level = 1, .small = 3, .itemNumber = 1},
        {.level = 2, .small = 1, .itemNumber = 3}});
  auto& m = Model();
  struct Expect {
    int level, small;
    std::vector<int> ids;
    std::vector<std::string> sprites;
  };
  const std::vector<Expect> expected = {
      {1, 1, {1, 2, 3, 4, 5}, {"item1_1_1", "item1_1_2", "item1_1_3", "item1_1_4", "item1_1_max"}},
      {1, 2, {6, 7, 8, 9}, {"item1_2_1", "item1_2_2", "item1_2_3", "item1_2_max"}},
      {1, 3, {10}, {"item1_3_max"}},
      {2, 1, {1, 2, 3}, {"item2_1_1", "item2_1_2", "item2_1_max"}},
  };
  // Runs across the expected rows as one flat index, so the order of the whole catalogue is
  // checked, and the final comparison catches extra entries.
  size_t at = 0;
  for (const auto& e : expected) {
    for (size_t k = 0; k < e.ids.size(); ++k, ++at) {
      SCOPED_TRACE("level " + std::to_string(e.level) + " small " + std::to_string(e.small) + " kind " +
                   std::to_string(k));
      ASSERT_LT(at, m.StorageItemsConfig.size());
      const auto& kind = m.StorageItemsConfig[at];
      EXPECT_EQ(kind.LevelID, e.level);
      EXPECT_EQ(kind.SmallLevelId, e.small);
      EXPECT_EQ(kind.ItemID, e.ids[k]);
      EXPECT_EQ(kind.ItemImgAddress, e.sprites[k]);
    }
  }
  EXPECT_EQ(at, m.StorageItemsConfig.size());
  // The current small level's chain is the first row's.
  ASSERT_EQ(m.CurrentStorageItemConfigs.size(), 5u);
  EXPECT_EQ(m.CurrentStorageItemConfigs.back().ItemID, 5);
}

// Level 2 contributes 3 + 2 = 5 kinds. Level 1 also has 5, so the level of the first entry is
// checked as well as the size. The second small level starts at item 4, after the 3 kinds of the
// first.
TEST_F(BoardSetup, CatalogueLeavesOutLevelsBeforeTheStartUpLevel) {
  Rows({{.level = 1, .small = 1, .itemNumber = 5}, {.level = 2, .small = 1, .itemNumber = 3},
        {.level = 2, .small = 2, .itemNumber = 2}});
  StartAt(2, 2);
  auto& m = Model();
  ASSERT_EQ(m.StorageItemsConfig.size(), 5u);
  EXPECT_EQ(m.StorageItemsConfig.front().LevelID, 2);
  EXPECT_EQ(m.CurrentItemLevelConfig.SmallLevelId, 2);
  ASSERT_EQ(m.CurrentStorageItemConfigs.size(), 2u);
  EXPECT_EQ(m.CurrentStorageItemConfigs[0].ItemID, 4);
}

TEST_F(BoardSetup, ARowWithoutKindsIsATableError) {
  Rows({{.itemNumber = 0}});
  // The bad row is reported by the set-up in Model(), not when the row is written.
  EXPECT_THROW(Model(), stowlark::TableError);
}

// The first unlock boxes are open and the other normal boxes are locked. Pay boxes come after
// them, the first one offered and the rest locked: 6/2/4 gives four open, two locked, one offered
// and one pay-locked.
TEST_F(BoardSetup, BoxStatesAtSetUp) {
  struct Case {
    int boxes, pay, unlock;
    std::vector<BoxState> states;
  };
  using enum BoxState;
  const std::vector<Case> cases = {
      {6, 2, 4, {Unlocked, Unlocked, Unlocked, Unlocked, Locked, Locked, PayToUnLocked, PayLocked}},
      {5, 0, 3, {Unlocked, Unlocked, Unlocked, Locked, Locked}},
      {3, 1, 0, {Locked, Locked, Locked, PayToUnLocked}},
      {2, 3, 2, {Unlocked, Unlocked, PayToUnLocked, PayLocked, PayLocked}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.boxes) + "/" + std::to_string(c.pay) + "/" + std::to_string(c.unlock));
    NewFolders();
    Rows({{.boxes = c.boxes, .pay = c.pay, .unlock = c.unlock}});
    auto& m = Model();
    ASSERT_EQ(m.TidyBox.size(), c.states.size());
    for (size_t i = 0; i < c.states.size(); ++i) EXPECT_EQ(m.TidyBox[i]->BoxState.Value(), c.states[i]) << "box " << i;
    for (const auto& box : m.TidyBox) EXPECT_TRUE(box->Empty());
    EXPECT_TRUE(m.IsNewLevel.Value());
    // The default of -1 tells a missing preference apart from a stored 0.
    EXPECT_EQ(engine::Preferences::GetInt("IsNewLevel", -1), 1);
    EXPECT_EQ(SavedBoard().size(), c.states.size());
  }
}

// Zero targets are dropped, and progress starts one below the first that remains: {0, 7, 0, 0, 9}
// gives {7, 9} and progress 6. The drawing pool has currentMax kinds.
TEST_F(BoardSetup, TargetsAndStartingProgress) {
  struct Case {
    std::vector<int> targets;
    int currentMax;
    std::vector<int> targetNumber;
    int progress;
    size_t tidyItems;
  };
  const std::vector<Case> cases = {
      {{0, 7, 0, 0, 9}, 3, {7, 9}, 6, 3},
      {{3, 5, 6, 7, 9}, 2, {3, 5, 6, 7, 9}, 2, 2},
      {{0, 0, 0, 0, 4}, 0, {4}, 3, 1},  // at least one kind to draw from
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    NewFolders();
    Rows({{.currentMax = c.currentMax, .targets = c.targets}});
    auto& m = Model();
    EXPECT_EQ(m.targetNumber, c.targetNumber);
    EXPECT_EQ(m.GetTargetNumber(), c.targetNumber);
    EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), c.progress);
    EXPECT_EQ(m.CurrentMaxItemNumber.Value(), c.currentMax);
    EXPECT_EQ(m.CurrentLevelTidyItems.size(), c.tidyItems);
  }
}

TEST_F(BoardSetup, CountsAndLookUps) {
  Rows({{.boxes = 5, .pay = 1, .unlock = 2}});
  auto& m = Model();
  EXPECT_EQ(m.GetUnLockedBox(), 2);
  EXPECT_EQ(m.GetLockedBoxID(), 2);
  EXPECT_EQ(m.GetMaxItemNumber(), 0);
  SetState(2, BoxState::ToUnLocked);
  // The waiting box counts together with the two open ones, and the search for a locked box now
  // passes over it to box 3.
  EXPECT_EQ(m.GetUnLockedBoxOrToUnLockedBoxNumber(), 3);
  EXPECT_EQ(m.GetLockedBoxID(), 3);
  SetState(3, BoxState::Unlocked);
  SetState(4, BoxState::Unlocked);
  // Box 5 is a pay box that is offered, and it does not count as locked here.
  EXPECT_EQ(m.GetLockedBoxID(), 0);  // none left
  Lay({{1, 4}, {-7}});
  // A face-down tile counts with its kind, so the -7 gives 7.
  EXPECT_EQ(m.GetMaxItemNumber(), 7);
  EXPECT_EQ(m.GetCurrentIDIndex(4), 3);
  // An unknown item gives 0, the same index that the first kind has.
  EXPECT_EQ(m.GetCurrentIDIndex(42), 0);
  EXPECT_EQ(m.GetIDToNumber(9), 8);
  EXPECT_EQ(m.GetIDToNumber(42), 0);
}

// The two rows of level 1 are not next to each other in the table; they are still both found, in
// table order. A level without rows gives an empty list, not an error.
TEST_F(BoardSetup, RowsOfALevel) {
  Rows({{.level = 1, .small = 1}, {.level = 2, .small = 1}, {.level = 1, .small = 2}});
  auto& m = Model();
  auto rows = m.GetCurrentLevelConfig();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].SmallLevelId, 2);
  EXPECT_EQ(m.GetLevelConfig(2).size(), 1u);
  EXPECT_TRUE(m.GetLevelConfig(7).empty());
}

TEST_F(BoardSetup, IsFinishCountsWaitingBoxesAsRoom) {
  Rows({{.boxes = 3, .unlock = 2}});
  auto& m = Model();
  // Both open boxes are full and their kinds alternate, so neither has room nor is ten alike.
  Lay({{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, {2, 1, 2, 1, 2, 1, 2, 1, 2, 1}});
  EXPECT_TRUE(m.IsFinish());
  SetState(2, BoxState::ToUnLocked);
  EXPECT_FALSE(m.IsFinish());
  // Locked again so that the waiting box cannot be what keeps the game going in the next check.
  SetState(2, BoxState::Locked);
  Lay({Repeat(3, 10)});
  EXPECT_FALSE(m.IsFinish());  // box 0 can be packed
}

// --- Restoring a saved board ----------------------------------------------

Json SavedTile(int id, int small = 0, int state = 0) {
  // Builds one tile in the save format. A state of 1 is a face-down tile, which the tests read
  // back as a negative kind.
  return Json{{"LevelID", 1}, {"SmallLevelId", small}, {"ItemID", id}, {"ItemImgAddress", "x"}, {"ItemState", state}};
}

// With a first target of 5, progress is at least 4. A highest tile of 8 raises both progress and
// the pool to 8, while a highest tile of 2 leaves progress at 4 and the pool at the row's 3.
TEST_F(BoardSetup, RestoreTakesProgressFromTheHighestTile) {
  struct Case {
    std::vector<int> targets;
    int currentMax;
    std::vector<int> tiles;
    int progress;
    int maxItemNumber;
  };
  const std::vector<Case> cases = {
      {{5, 9, 0, 0, 12}, 3, {1, 8, 2}, 8, 8},  // highest tile above the first target
      {{5, 9, 0, 0, 12}, 3, {1, 2}, 4, 3},     // below: one under the first target, the row's pool
      {{5, 9, 0, 0, 12}, 3, {}, 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    NewFolders();
    Rows({{.itemNumber = 12, .currentMax = c.currentMax, .targets = c.targets}});
    Json tiles = Json::array();
    for (int id : c.tiles) tiles.push_back(SavedTile(id));
    WriteSavedBoard(Json::array({{{"StorageItems", tiles}, {"BoxState", 2}}, {{"StorageItems", Json::array()}, {"BoxState", 0}}}));
    // Marks the level as already begun, so that Model() takes the saved board and does not set up
    // a new one.
    engine::Preferences::SetInt("IsNewLevel", 0);
    engine::Preferences::Save();
    auto& m = Model();
    EXPECT_FALSE(m.IsNewLevel.Value());
    ASSERT_EQ(m.TidyBox.size(), 2u);  // as saved, whatever the row says
    EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), c.progress);
    EXPECT_EQ(m.CurrentMaxItemNumber.Value(), c.maxItemNumber);
    EXPECT_EQ(static_cast<int>(m.CurrentLevelTidyItems.size()), c.maxItemNumber);
  }
}

TEST_F(BoardSetup, RestoreKeepsTenTilesAndStates) {
  Rows({{}});
  Json tiles = Json::array();
  // Thirteen tiles of kinds 1, 2, 3 in turn, the first face down. The first ten are kept in order
  // and the last three are dropped.
  for (int i = 0; i < 13; ++i) tiles.push_back(SavedTile(1 + i % 3, 0, i == 0 ? 1 : 0));
  WriteSavedBoard(Json::array({{{"StorageItems", tiles}, {"BoxState", 2}}, {{"StorageItems", Json::array()}, {"BoxState", 1}}}));
  engine::Preferences::SetInt("IsNewLevel", 0);
  engine::Preferences::Save();
  auto& m = Model();
  EXPECT_EQ(m.TidyBox[0]->Count(), 10);
  EXPECT_EQ(BoxKinds(0), Kinds({-1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(State(1), BoxState::ToUnLocked);
}

// The preference says the level has begun but there is no board to restore, so the boxes come from
// the row. The flag stays 0, unlike after an ordinary set-up, which stores 1.
TEST_F(BoardSetup, NoSavedBoardSetsUpANewOne) {
  Rows({{.boxes = 3, .unlock = 1}});
  engine::Preferences::SetInt("IsNewLevel", 0);
  engine::Preferences::Save();
  auto& m = Model();
  ASSERT_EQ(m.TidyBox.size(), 3u);
  EXPECT_EQ(State(0), BoxState::Unlocked);
  EXPECT_FALSE(m.IsNewLevel.Value());  // the screen then fills the empty board
  EXPECT_EQ(engine::Preferences::GetInt("IsNewLevel", -1), 0);
}

TEST_F(BoardSetup, SavedTilesCarrySmallLevelZeroAndSurviveARestart) {
  Rows({{.boxes = 2, .unlock = 2}});
  auto& m = Model();
  m.TidyBox[0]->Items().push_back(m.CurrentStorageItemConfigs[2]);  // a catalogue kind: SmallLevelId 1
  m.TidyBox[0]->Items().push_back(Tile(-4));
  // Cleared before saving so that the restart below restores these tiles.
  m.IsNewLevel.SetValue(false);
  m.Save();
  const Json saved = SavedBoard();
  ASSERT_EQ(saved.size(), 2u);
  for (const auto& tile : saved[0]["StorageItems"]) EXPECT_EQ(tile["SmallLevelId"], 0);
  EXPECT_EQ(saved[0]["StorageItems"][1]["ItemState"], 1);
  EXPECT_EQ(saved[0]["BoxState"], 2);

  auto& again = Restart();
  EXPECT_EQ(KindsOf(again.TidyBox[0]->Items()), Kinds({3, -4}));
  EXPECT_EQ(again.TidyBox[0]->Items()[0].ItemImgAddress, "item1_1_3");
}

// The level is moved into range first, and then the small level within that level's own rows: {2,
// 99999} becomes {2, 2} because level 2 has two rows, although level 1 has three.
TEST_F(BoardSetup, ASavedPositionOutsideTheTableMovesToTheNearestRow) {
  const struct {
    int level, small;
    int expectLevel, expectSmall;
  } cases[] = {
      {1, 2, 1, 2},          // in the table: kept
      {0, 3, 1, 3},          {99999, 1, 2, 1}, {2, 99999, 2, 2},
      {-3, -3, 1, 1},        {1, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "-" + std::to_string(c.small));
    NewFolders();
    Levels(2);
    Rows({{.level = 1, .small = 1}, {.level = 1, .small = 2}, {.level = 1, .small = 3},
          {.level = 2, .small = 1}, {.level = 2, .small = 2}});
    StartAt(c.level, c.small);
    auto& m = Model();
    EXPECT_EQ(Players().Value(stowlark::PlayerType::CurrentLevel), c.expectLevel);
    EXPECT_EQ(Players().Value(stowlark::PlayerType::CurrentSmallLevel), c.expectSmall);
    EXPECT_EQ(m.CurrentItemLevelConfig.LevelId, c.expectLevel);
    EXPECT_EQ(m.CurrentItemLevelConfig.SmallLevelId, c.expectSmall);
    EXPECT_FALSE(m.TidyBox.empty());
    EXPECT_GT(m.TargetFinish(), 0);
    // What was moved is saved: the next start plays the same row.
    Restart();
    EXPECT_EQ(Players().Value(stowlark::PlayerType::CurrentLevel), c.expectLevel);
    EXPECT_EQ(Players().Value(stowlark::PlayerType::CurrentSmallLevel), c.expectSmall);
  }
}

}  // namespace
}  // namespace puzzletest
