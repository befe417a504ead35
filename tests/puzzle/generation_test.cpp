/*
 * Checks how new tiles are drawn and dealt to the open boxes on each press. The first tests cover
 * a single draw: which kinds the pool holds and what the drawn tile looks like. The others lay a
 * board, press through SpawnedItem and compare its result with the boxes of the model. The
 * Generation object remembers things between presses, such as the batch range, the opening fill
 * and the cat counter, so tests create a new one or reset it where a case must not inherit them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "PuzzleFixture.h"
#include "puzzle/Generation.h"

namespace puzzletest {
namespace {

using stowlark::BoxState;
using stowlark::ClickState;
using stowlark::Generation;
using stowlark::ItemState;

class Spawning : public PuzzleFixture {};

// The kinds the pool draws from, over many draws.
std::set<int> DrawnKinds(stowlark::StoragePlaySystem& m, int draws) {
  std::set<int> kinds;
  // A draw also puts its tile into the box it is given, so a box outside the model keeps the board
  // unchanged.
  auto box = std::make_shared<stowlark::StorageBoxBindableProperty>();
  for (int i = 0; i < draws; ++i) kinds.insert(m.GetRandomItemConfig(*box, ItemState::Normal).ItemID);
  return kinds;
}

TEST_F(Spawning, PoolFollowsTheProgressUpTheChain) {
  struct Case {
    int itemNumber, currentMax, progress;
    std::set<int> kinds;
  };
  // The pool takes kinds from the start of the chain, as many as the larger of currentMax and the
  // index of the progress kind, and no more than the chain has. With currentMax 3, progress 4 has
  // index 3 and changes nothing, while progress 6 has index 5 and widens the pool to five kinds.
  const std::vector<Case> cases = {
      {9, 3, 4, {1, 2, 3}},           // kind 4 stands at index 3: the row's three
      {9, 3, 6, {1, 2, 3, 4, 5}},     // index 5: every kind below the progress
      {9, 3, 42, {1, 2, 3}},          // not a kind of the chain: position 0
      {9, 0, 0, {1}},                 // an empty pool draws the first kind
      {4, 7, 0, {1, 2, 3, 4}},        // a pool wider than the chain stays on the chain
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    NewFolders();
    Rows({{.itemNumber = c.itemNumber, .currentMax = c.currentMax}});
    auto& m = Model();
    m.CurrentMaxItemIDNumber.SetValue(c.progress);
    EXPECT_EQ(DrawnKinds(m, 300), c.kinds);
  }
}

TEST_F(Spawning, ADrawnTileIsACopyWithTheAskedState) {
  Rows({{.level = 1, .small = 2, .itemNumber = 4}, {.level = 1, .small = 1, .itemNumber = 5}});
  auto& m = Model();
  auto& box = *m.TidyBox[0];
  const auto tile = m.GetRandomItemConfig(box, ItemState::Barrier);
  EXPECT_EQ(tile.ItemState, ItemState::Barrier);
  EXPECT_EQ(tile.SmallLevelId, 0);
  EXPECT_EQ(tile.LevelID, 1);
  EXPECT_GE(tile.ItemID, 5);  // small level 1 comes after small level 2 in this table
  ASSERT_EQ(box.Count(), 1);
  EXPECT_EQ(box.Items()[0], tile);
  // The asked state must land on the copy. If it reached the model's own entry, later draws of
  // this kind would start out as barriers too.
  EXPECT_EQ(m.CurrentStorageItemConfigs[m.GetCurrentIDIndex(tile.ItemID)].ItemState, ItemState::Normal);
}

class GenerationTest : public PuzzleFixture {
 protected:
  void Make(Row row) {
    Rows({row});
    Model();
  }
  std::vector<int> PerBox(const stowlark::GenerationResult& r, int boxes) {
    std::vector<int> counts(boxes, 0);
    // Boxes that received nothing keep a zero, and at() throws if a tile names a box beyond the
    // expected number.
    for (const auto& t : r.tiles) ++counts.at(t.box);
    return counts;
  }
};

TEST_F(GenerationTest, SpawnRangesAlternateAndTheOpeningFillRecordsNoStep) {
  Make({.itemNumber = 9, .boxes = 4, .unlock = 3});
  auto& m = Model();
  Generation gen;
  int notified = 0;
  auto handle = m.TidyBox[0]->StorageItems.Register([&](const auto&) { ++notified; });

  auto first = gen.SpawnedItem(m);
  EXPECT_FALSE(first.recordedStep);
  EXPECT_TRUE(m.TidyBoxStep.Value()->empty());
  EXPECT_EQ(first.minItemNumber, 2);
  EXPECT_EQ(first.maxItemNumber, 3);
  // The upper end of the range is left out, so (2, 3) puts exactly two tiles into each open box.
  EXPECT_EQ(PerBox(first, 4), std::vector<int>({2, 2, 2, 0}));
  EXPECT_EQ(notified, 2);  // once per tile

  auto second = gen.SpawnedItem(m);
  EXPECT_TRUE(second.recordedStep);
  EXPECT_EQ(m.LastClickState.Value(), ClickState::Generate);
  ASSERT_EQ(m.TidyBoxStep.Value()->size(), 1u);
  EXPECT_EQ(m.TidyBoxStep.Value()->back().Kind, ClickState::Generate);
  // The larger range follows the smaller one, and the two presses below show it switching back and
  // forth. Its batches hold 3 or 4 tiles.
  EXPECT_EQ(second.minItemNumber, 3);
  const auto perBox = PerBox(second, 4);
  for (int b = 0; b < 3; ++b) {
    EXPECT_GE(perBox[b], 3);
    EXPECT_LE(perBox[b], 4);
  }
  EXPECT_EQ(perBox[3], 0);  // locked
  EXPECT_EQ(gen.SpawnedItem(m).minItemNumber, 2);
  EXPECT_EQ(gen.SpawnedItem(m).minItemNumber, 3);
  // The saved board is compared after the last press, so the save has to include the tiles that
  // press added.
  EXPECT_EQ(SavedBoard()[0]["StorageItems"].size(), static_cast<size_t>(m.TidyBox[0]->Count()));
  // The callback refers to a local counter and the box belongs to the model, so it is removed
  // before the counter goes out of scope.
  handle.UnRegister();
}

TEST_F(GenerationTest, ShortChainsDropMore) {
  Make({.itemNumber = 4, .boxes = 4, .unlock = 2});
  Generation gen;
  auto r = gen.SpawnedItem(Model());
  // A chain of four kinds gets the range (4, 6) on its first press already, where the chain of
  // nine above starts with (2, 3).
  EXPECT_EQ(r.minItemNumber, 4);
  EXPECT_EQ(r.maxItemNumber, 6);
  const auto perBox = PerBox(r, 4);
  for (int n : {perBox[0], perBox[1]}) {
    EXPECT_GE(n, 4);
    EXPECT_LE(n, 5);
  }
}

TEST_F(GenerationTest, FullerBoxesGetAtMostTheirRoom) {
  Make({.boxes = 3, .unlock = 3});
  auto& m = Model();
  Generation gen;
  std::set<int> seenFor7;
  // Each round lays the same board again. The box with 7 tiles has room for 3 and the one with 6
  // has room for 4, and the full one must get nothing.
  for (int round = 0; round < 200; ++round) {
    Lay({Repeat(1, 7), Repeat(2, 10), Repeat(3, 6)});
    auto r = gen.SpawnedItem(m);
    auto per = PerBox(r, 3);
    seenFor7.insert(per[0]);
    EXPECT_EQ(per[1], 0);
    EXPECT_LE(per[2], 4);
    for (const auto& box : m.TidyBox) EXPECT_LE(box->Count(), 10);
  }
  // In a nearly full box the number is drawn from zero up to the room left, not from the batch
  // range. That is why 0 and 1 turn up here although the smallest batch is 2.
  EXPECT_EQ(seenFor7, std::set<int>({0, 1, 2, 3}));
}

TEST_F(GenerationTest, ABoxWithRoomForFiveStillGetsABatchFromTheRange) {
  Make({.boxes = 3, .unlock = 3});
  auto& m = Model();
  for (int round = 0; round < 50; ++round) {
    Lay({Repeat(1, 5), Repeat(2, 10), Repeat(3, 10)});
    Generation gen;  // a first press: the range (2, 3) gives exactly 2
    EXPECT_EQ(PerBox(gen.SpawnedItem(m), 3), std::vector<int>({2, 0, 0})) << "round " << round;
  }
}

TEST_F(GenerationTest, FallbackTileGoesToTheFirstBoxWithRoom) {
  Make({.boxes = 3, .unlock = 3});
  auto& m = Model();
  Generation gen;
  bool sawFallback = false;
  // The one free place is in the middle box. A round in which the draw gives that box nothing
  // makes the generator drop a single tile there so that the press still adds something. It
  // depends on chance, so rounds repeat until it has been seen, 400 at most.
  for (int round = 0; round < 400 && !sawFallback; ++round) {
    Lay({Repeat(2, 10), Repeat(1, 9), Repeat(3, 10)});
    auto r = gen.SpawnedItem(m);
    if (!r.usedFallback) continue;
    sawFallback = true;
    ASSERT_EQ(r.tiles.size(), 1u);
    EXPECT_EQ(r.tiles[0].box, 1);
    EXPECT_EQ(r.tiles[0].tile.ItemState, ItemState::Normal);
    EXPECT_EQ(m.TidyBox[1]->Count(), 10);
  }
  EXPECT_TRUE(sawFallback);
}

TEST_F(GenerationTest, StumblingBlocksUnderTheTopOfABatch) {
  struct Case {
    const char* name;
    int unlocked;  // open boxes now; the row opens 2
    float probability;
    bool barriers;
  };
  // Despite its name, StumblingProbability works as a threshold that a draw has to reach: 0 turns
  // every tile below the top into a barrier and 1.5 turns none. The first two cases differ only in
  // whether more boxes are open than the row opens at its start.
  const std::vector<Case> cases = {
      {"a box opened in play, a low threshold", 3, 0.0f, true},
      {"no box opened yet", 2, 0.0f, false},
      {"a draw never reaches the threshold", 3, 1.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewFolders();
    Make({.boxes = 4, .unlock = 2});
    auto& m = Model();
    for (int i = 2; i < c.unlocked; ++i) SetState(i, BoxState::Unlocked);
    m.StumblingBlock = true;
    m.StumblingProbability = c.probability;
    Generation gen;
    gen.itemRandomCount = 1;  // a large batch: 3 or 4 per box
    auto r = gen.SpawnedItem(m);
    for (int b = 0; b < c.unlocked; ++b) {
      const auto& items = m.TidyBox[b]->Items();
      ASSERT_GE(items.size(), 3u);
      // The top tile of a batch stays normal even when the threshold lets every draw through.
      EXPECT_FALSE(items.back().IsBarrier());
      for (size_t k = 0; k + 1 < items.size(); ++k) EXPECT_EQ(items[k].IsBarrier(), c.barriers) << "box " << b;
    }
  }
}

TEST_F(GenerationTest, BadCatCounterAndGameOver) {
  Make({.boxes = 2, .unlock = 2});
  auto& m = Model();
  m.BadCat = true;
  m.BadCatIntervals = 3;
  Generation gen;
  std::vector<bool> due;
  for (int i = 0; i < 4; ++i) {
    // An emptied board keeps room for each press, since a press on a full board isn't counted
    // towards the cat.
    Lay({{}, {}});
    due.push_back(gen.SpawnedItem(m).catDue);
  }
  EXPECT_EQ(due, std::vector<bool>({false, false, true, true}));  // stays due until the cat acts
  gen.ResetCatCounter();
  Lay({{}, {}});
  EXPECT_FALSE(gen.SpawnedItem(m).catDue);
  gen.Reset();
  EXPECT_EQ(gen.operationCount, 0);
  EXPECT_FALSE(gen.isOpenPanel);

}

TEST_F(GenerationTest, OnlyTheOpeningFillGoesUnrecordedAResumedBoardsFirstPressIsAStep) {
  Make({.boxes = 3, .unlock = 3});
  auto& m = Model();
  const struct {
    const char* name;
    bool resumed;
    std::vector<bool> recorded;  // per press
  } cases[] = {
      {"a new board: its opening fill is no step", false, {false, true, true}},
      {"a saved board shown again: every press is one", true, {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Generation gen;
    gen.Reset();
    // Resume marks the opening fill as done, so the first press after it is recorded like the
    // later ones.
    if (c.resumed) gen.Resume();
    m.ClearSteps();
    std::vector<bool> recorded;
    for (int press = 0; press < 3; ++press) {
      // The board holds a tile in both cases, so it is the generator's own state that tells an
      // opening fill from a step, not an empty board.
      Lay({{1}, {}, {}});
      recorded.push_back(gen.SpawnedItem(m).recordedStep);
    }
    EXPECT_EQ(recorded, c.recorded);
    EXPECT_EQ(m.TidyBoxStep.Value()->size(), static_cast<size_t>(std::count(recorded.begin(), recorded.end(), true)));
  }
}

TEST_F(GenerationTest, TheTileThatFillsTheLastPlaceDecidesTheGameOver) {
  // A pool of the first kind only: the last place always gets a 1.
  Make({.boxes = 2, .unlock = 2, .currentMax = 0});
  auto& m = Model();
  const struct {
    const char* name;
    Kinds box0;
    bool gameOver;
  } cases[] = {
      {"nine others and a 1: stuck", Repeat(2, 9), true},
      {"nine 1s and a 1: packable", Repeat(1, 9), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Generation gen;
    Lay({c.box0, Join(Repeat(2, 5), Repeat(3, 5))});
    // The progress has to be 0 as well as currentMax. Progress at kind 3, index 2, would let the
    // pool draw 1 and 2, and the last tile would no longer be certain.
    m.CurrentMaxItemIDNumber.SetValue(0);
    const auto r = gen.SpawnedItem(m);
    ASSERT_EQ(m.TidyBox[0]->Count(), 10);
    EXPECT_EQ(m.TidyBox[0]->Top().ItemID, 1);
    EXPECT_EQ(r.gameOver, c.gameOver);
  }
}

TEST_F(GenerationTest, APressOnAFullBoardDrawsRecordsAndCountsNothing) {
  Make({.boxes = 3, .unlock = 2});
  auto& m = Model();
  m.BadCat = true;
  m.BadCatIntervals = 1;
  // An empty but locked third box gives the generator no room. Whether the game is over depends on
  // the open boxes alone: ten of one kind can still be packed, while two mixed boxes leave no way
  // on.
  const struct {
    const char* name;
    std::vector<Kinds> boxes;
    bool gameOver;
  } cases[] = {
      {"nothing packable", {Join(Repeat(1, 5), Repeat(2, 5)), Join(Repeat(2, 5), Repeat(1, 5)), {}}, true},
      {"a box packable", {Repeat(1, 10), Join(Repeat(2, 5), Repeat(1, 5)), {}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(c.boxes);  // the third box is locked: no room for the generator
    m.ClearSteps();
    Generation gen;
    gen.isOpenPanel = true;
    // Three presses are an odd number, so a batch range that switched on full boards would end on
    // the other one. The game over is reported on every press, even with isOpenPanel set.
    for (int press = 0; press < 3; ++press) {
      const auto r = gen.SpawnedItem(m);
      EXPECT_TRUE(r.full);
      EXPECT_TRUE(r.tiles.empty());
      EXPECT_FALSE(r.recordedStep);
      EXPECT_FALSE(r.catDue);
      EXPECT_EQ(r.gameOver, c.gameOver);
    }
    EXPECT_TRUE(m.TidyBoxStep.Value()->empty());
    EXPECT_EQ(gen.itemRandomCount, 2);
    EXPECT_EQ(gen.operationCount, 0);
  }
}

}  // namespace
}  // namespace puzzletest
