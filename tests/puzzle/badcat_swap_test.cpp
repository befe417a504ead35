/*
 * Checks how BadCat trades two face-up tiles of different kinds between two boxes. BadCatOn picks
 * the pair, records an undo step and marks a run as in progress; the board changes when Apply, or
 * TakeSource followed by PutSource, carries the swap out. Swap does both parts in one call. A
 * successful run stays in progress until Finish, so the loops over seeds call Finish before they
 * ask for the next swap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/Random.h"
#include "puzzle/BadCat.h"
#include "puzzle/Generation.h"
#include "puzzle/StoragePlaySystem.h"
#include "BoardKinds.h"

namespace stowlark {
namespace {

// The members are shared by the cases and seeds inside one test, so a loop must reset what its
// last pass left behind. GoogleTest builds a new fixture for each TEST_F, so member state does not
// carry over between tests.
class BadCatTest : public ::testing::Test {
 protected:
  StoragePlaySystem model;
  Generation generation;
  BadCat cat;
};

TEST_F(BadCatTest, NothingToSwapStillRecordsTheStepAndKeepsTheCounter) {
  struct Case {
    const char* name;
    std::vector<Kinds> boxes;
  };
  // Negative numbers are face-down tiles. In the third case the -3 cannot be traded, which leaves
  // 4 as the only face-up kind on both sides.
  const std::vector<Case> cases = {
      {"one usable box", {{1, 2}, {3, 2}}},
      {"equal kind sets", {{3, 4}, {4, 3}}},
      {"kinds differ only by a face-down tile", {{-3, 4}, {4}}},
      {"no boxes", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoard(model, c.boxes);
    // A new stack for each case, so that a size of 1 below means this case recorded exactly one
    // step.
    model.TidyBoxStep.SetValue(std::make_shared<UndoStack>());
    // Starts above zero because a successful run sets the counter to 0; a wrong reset would
    // otherwise go unseen.
    generation.operationCount = 3;
    EXPECT_FALSE(cat.BadCatOn(model, generation).has_value());
    EXPECT_FALSE(cat.isMove);
    EXPECT_EQ(generation.operationCount, 3);
    EXPECT_EQ(model.LastClickState.Value(), ClickState::BadCat);
    ASSERT_EQ(model.TidyBoxStep.Value()->size(), 1u);
    EXPECT_EQ(model.TidyBoxStep.Value()->back().Kind, ClickState::BadCat);
  }
}

TEST_F(BadCatTest, SwapTradesTwoFaceUpTilesOfDifferentKinds) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Seed(seed);
    SetBoard(model, {{1, 2, 2}, {3, -6, 4}, {5, 1, 4}, {2}});
    // Copied before the cat runs: both the picked tiles and the recorded undo step are compared
    // with this board.
    const auto before = CopyBoxes(model.TidyBox);
    cat.Finish();
    generation.operationCount = 5;
    auto swap = cat.BadCatOn(model, generation);
    ASSERT_TRUE(swap.has_value()) << seed;
    EXPECT_TRUE(cat.isMove);
    EXPECT_EQ(generation.operationCount, 0);
    EXPECT_NE(swap->take, swap->place);
    EXPECT_NE(swap->sourceConfig.ItemID, swap->targetConfig.ItemID);
    EXPECT_FALSE(swap->sourceConfig.IsBarrier());
    EXPECT_FALSE(swap->targetConfig.IsBarrier());
    // The swap describes tiles by box and position on the board as it was before Apply, so
    // positions are looked up in the copy.
    EXPECT_EQ(swap->sourceConfig, before[swap->take]->Items()[swap->sourceChildIndex]);
    EXPECT_EQ(swap->targetConfig, before[swap->place]->Items()[swap->targetChildIndex]);
    BadCat::Apply(model, *swap);
    EXPECT_EQ(model.TidyBox[swap->place]->Items()[swap->targetChildIndex], swap->sourceConfig);
    EXPECT_EQ(model.TidyBox[swap->take]->Items()[swap->sourceChildIndex], swap->targetConfig);
    // Box 1 has a face-down tile right below its top and is never used.
    EXPECT_EQ(KindsOf(*model.TidyBox[1]), (Kinds{3, -6, 4}));
    // The undo step holds the board before the swap.
    EXPECT_TRUE(SameBoard(model.TidyBoxStep.Value()->back().Boxes, before));
  }
}

// The only trade of different kinds here is box 0's 2 for box 1's 1. Whichever box the cat takes
// from, box 0 ends with ten 1s, so the result is the same for each seed.
TEST_F(BadCatTest, ARunSwapsTheBoardInOneStepBeforeAnyClawMoves) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random::Seed(seed);
    // A swap that leaves box 0 ten alike puts it on the Done list at once.
    SetBoard(model, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, {1}});
    // Emptied for each seed, since the last pass left box 0 listed and the check below must see
    // this run add it.
    model.CanLevelUpList.SetValue(std::make_shared<std::vector<int>>());
    const auto before = CopyBoxes(model.TidyBox);
    cat.Finish();
    const auto swap = cat.Swap(model, generation);
    ASSERT_TRUE(swap.has_value()) << seed;
    EXPECT_TRUE(cat.isMove) << "the run lasts until the claw is home";
    EXPECT_EQ(model.TidyBox[swap->take]->Items()[swap->sourceChildIndex], swap->targetConfig);
    EXPECT_EQ(model.TidyBox[swap->place]->Items()[swap->targetChildIndex], swap->sourceConfig);
    EXPECT_EQ(KindsOf(*model.TidyBox[0]), Repeat(1, 10));
    EXPECT_EQ(*model.CanLevelUpList.Value(), std::vector<int>{0});
    EXPECT_TRUE(SameBoard(model.TidyBoxStep.Value()->back().Boxes, before)) << "undone as one step";
  }
  // Nothing to swap changes nothing but the recorded step.
  SetBoard(model, {{1, 2}, {2, 1}});
  // The last seed's run is still in progress. Without this call Swap would return nothing for that
  // reason, and the equal kind sets would not be tested.
  cat.Finish();
  const auto same = CopyBoxes(model.TidyBox);
  EXPECT_FALSE(cat.Swap(model, generation).has_value());
  EXPECT_TRUE(SameBoard(CopyBoxes(model.TidyBox), same));
  EXPECT_FALSE(cat.isMove);
}

TEST_F(BadCatTest, ASourceWithNothingToTradeIsNotDrawn) {
  // Box 1's only face-up tile is a 4: box 0's 4 has nothing to trade there,
  // so every swap trades box 0's 7 for box 1's 4.
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    engine::Random::Seed(seed);
    SetBoard(model, {{7, 4}, {4, -9}});
    cat.Finish();
    auto swap = cat.BadCatOn(model, generation);
    ASSERT_TRUE(swap.has_value()) << seed;
    // The cat may take from either box, so the kinds are checked by box and not by their role as
    // source or target.
    EXPECT_EQ((swap->take == 0 ? swap->sourceConfig : swap->targetConfig).ItemID, 7);
    EXPECT_EQ((swap->take == 0 ? swap->targetConfig : swap->sourceConfig).ItemID, 4);
  }
}

TEST_F(BadCatTest, ARunInProgressDoesNothing) {
  SetBoard(model, {{1}, {2}});
  ASSERT_TRUE(cat.BadCatOn(model, generation).has_value());
  const size_t steps = model.TidyBoxStep.Value()->size();
  EXPECT_FALSE(cat.BadCatOn(model, generation).has_value());
  EXPECT_EQ(model.TidyBoxStep.Value()->size(), steps);
  cat.Finish();
  // The first swap was picked but never applied, so the board still holds {1} and {2} and a new
  // run finds a trade again.
  EXPECT_TRUE(cat.BadCatOn(model, generation).has_value());
}

TEST_F(BadCatTest, TheClawFollowsTheTakeBox) {
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    engine::Random::Seed(seed);
    SetBoard(model, {{1}, {2}, {3}, {4}, {5}, {6}});
    cat.Finish();
    auto swap = cat.BadCatOn(model, generation);
    ASSERT_TRUE(swap.has_value());
    // Boxes 1, 2 and 5 are reached by the left claw; taking from 0, 3 or 4 must leave the flag
    // false.
    const bool left = swap->take == 1 || swap->take == 2 || swap->take == 5;
    EXPECT_EQ(swap->leftClaw, left) << "take " << swap->take;
  }
}

// A swap of box 0's tile `from` with box 1's tile `to`, as BadCatOn picks it.
BadCatSwap SwapOf(StoragePlaySystem& model, int from, int to) {
  // Copies the two tiles as they are now, so a board changed later no longer matches the swap.
  // Both positions must exist when this is called.
  BadCatSwap swap;
  swap.take = 0;
  swap.place = 1;
  swap.sourceChildIndex = from;
  swap.targetChildIndex = to;
  swap.sourceConfig = model.TidyBox[0]->Items()[from];
  swap.targetConfig = model.TidyBox[1]->Items()[to];
  return swap;
}

TEST_F(BadCatTest, TheSwapGivesUpWhenTheBoardChangedUnderTheClaw) {
  struct Case {
    const char* name;
    bool beforeTake;                              // the change comes before the take, else between take and put
    std::function<void(StoragePlaySystem&)> change;
    Kinds take, place;                            // the boxes after the run
  };
  // Box 0 {1,1,2} gives its 2 (position 2) for box 1's 3 (position 0) of {3,4}.
  const std::vector<Case> cases = {
      {"the source tile moved away", true, [](auto& m) { m.TidyBox[0]->Items().pop_back(); }, {1, 1}, {3, 4}},
      {"the target tile moved away", true, [](auto& m) { m.TidyBox[1]->Items().erase(m.TidyBox[1]->Items().begin()); },
       {1, 1, 2}, {4}},
      {"the source box emptied while carried", false, [](auto& m) { m.TidyBox[0]->Items().clear(); }, {}, {3, 4}},
      {"the target replaced while carried", false, [](auto& m) { m.TidyBox[1]->Items()[0].ItemID = 5; }, {1, 1, 2},
       {5, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoard(model, {{1, 1, 2}, {3, 4}});
    // Built before the change, so it still names the 2 and the 3. In the second case box 1 becomes
    // {4}: position 0 exists but holds a 4, and the take is refused.
    const BadCatSwap swap = SwapOf(model, 2, 0);
    if (c.beforeTake) c.change(model);
    const bool took = BadCat::TakeSource(model, swap);
    EXPECT_EQ(took, !c.beforeTake);
    if (!c.beforeTake) c.change(model);
    // Called even after a refused take, and it must then fail too. In the last case the 3 has
    // become a 5, so box 0 still ends as {1, 1, 2}.
    EXPECT_FALSE(BadCat::PutSource(model, swap));
    EXPECT_EQ(KindsOf(*model.TidyBox[0]), c.take);
    EXPECT_EQ(KindsOf(*model.TidyBox[1]), c.place);
  }
}

TEST_F(BadCatTest, ALandedSwapBringsTheDoneListUpToDate) {
  struct Case {
    const char* name;
    std::vector<Kinds> board;
    int from, to;
    std::vector<int> listedBefore, listedAfter;
  };
  const Kinds nineAndTwo = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  const Kinds ten = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<Case> cases = {
      {"a box swapped into ten alike is offered", {nineAndTwo, {1, 3}}, 9, 0, {}, {0}},
      {"a box swapped out of ten alike is withdrawn", {ten, {2, 3}}, 9, 0, {0}, {}},
  };
  // In the first case box 0 gives its 2 at position 9 for a 1 and becomes ten alike. In the second
  // it gives a 1 for a 2, which breaks up the ten.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoard(model, c.board);
    model.CanLevelUpList.SetValue(std::make_shared<std::vector<int>>(c.listedBefore));
    int notified = 0;
    // Registered after the list is set, so that setting it is not counted as a notification from
    // Apply.
    auto watch = model.CanLevelUpList.Register([&](const auto&) { ++notified; });
    ASSERT_TRUE(BadCat::Apply(model, SwapOf(model, c.from, c.to)));
    EXPECT_EQ(*model.CanLevelUpList.Value(), c.listedAfter);
    EXPECT_GE(notified, 1);
    // The callback refers to this pass's local counter while the model lives on, so it must be
    // removed before the pass ends.
    watch.UnRegister();
  }
}

}  // namespace
}  // namespace stowlark
