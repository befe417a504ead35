/*
 * Checks the shuffle that sorts the tiles of the open boxes into piles by kind. Plan works out the
 * new piles and a move for each tile without touching the boxes, and Apply then puts the piles
 * into them. Use wraps both for the player: it takes one prop and records one step, but only if
 * the plan changes the board. In the tile lists a negative number is a barrier of that kind, and
 * the first entry lies at the bottom of the box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Random.h"
#include "puzzle/BoardRecords.h"
#include "puzzle/Shuffle.h"
#include "puzzle/StoragePlaySystem.h"
#include "BoardKinds.h"
#include "PuzzleFixture.h"

namespace stowlark {
namespace {

TEST(ShuffleRule, PilesOfTheOpenBoxes) {
  struct Case {
    const char* name;
    std::vector<Kinds> boxes;  // all open
    std::vector<Kinds> expected;
  };
  // Piles are ordered by size, with ties going to the kind seen first, and a kind with more than
  // ten tiles is split. They take one open box each; further piles go on top in the last box and,
  // once it is full, in the box before it. With five piles of sizes 6, 5, 5, 5 and 5 for three
  // boxes, the fourth fills box 2 and the fifth lands in box 1. Barriers come last, each slid to
  // the bottom of the last box that still has room.
  const std::vector<Case> cases = {
      {"equal counts keep first appearance", {{1, 2, 1}, {2, 2, 3}, {1}}, {{1, 1, 1}, {2, 2, 2}, {3}}},
      {"twelve of a kind make ten and two", {Repeat(4, 5), Repeat(4, 5), Repeat(4, 2)}, {Repeat(4, 10), {4, 4}, {}}},
      {"barriers go under the last pile with room",
       {Join({-9}, Repeat(1, 9)), Join({-8}, Repeat(2, 6)), {1, 3, 3, 3}},
       {Repeat(1, 10), Repeat(2, 6), {-8, -9, 3, 3, 3}}},
      {"the fourth pile fills the third box", {{1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 4, 4, 4, 4, 4}, {}},
       {Repeat(1, 5), Repeat(2, 5), Join(Repeat(3, 5), Repeat(4, 5))}},
      {"surplus that fits stays in the last box", {{1, 1, 1, 1, 1, 1, 2, 2, 2, 2}, {3, 3, 3, 3, 4, 4, 4, 4, 5, 5}, {}},
       {Repeat(1, 6), Repeat(2, 4), Join(Repeat(3, 4), {4, 4, 4, 4, 5, 5})}},
      {"surplus spills leftwards once the last box is full",
       {{1, 1, 1, 1, 1, 1, 2, 2, 2, 2}, {2, 3, 3, 3, 3, 3, 4, 4, 4, 4}, {4, 5, 5, 5, 5, 5}},
       {Repeat(1, 6), Join(Repeat(2, 5), Repeat(5, 5)), Join(Repeat(3, 5), Repeat(4, 5))}},
      {"barriers stack under the previous ones", {Join({-7}, Repeat(1, 9)), Join({-6}, Repeat(2, 8))},
       {Repeat(1, 9), Join({-6, -7}, Repeat(2, 8))}},
      {"a filled pile sends the next barrier to the pile before", {Join({-7}, Repeat(1, 9)), Join({-6}, Repeat(2, 9))},
       {Join({-6}, Repeat(1, 9)), Join({-7}, Repeat(2, 9))}},
      {"barriers without room stay in an open box with no pile",
       {Repeat(1, 10), Repeat(2, 10), {-5, -6}}, {Repeat(1, 10), Repeat(2, 10), {-5, -6}}},
      {"a split pile's rest ties with a pile seen earlier and still comes first",
       {{2, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1}, {1, 1}}, {Repeat(1, 10), {1, 1}, {2, 2}}},
      {"empty board", {{}, {}}, {{}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxList boxes;
    for (const auto& k : c.boxes) boxes.push_back(MakeBox(k));
    auto result = Shuffle::Plan(boxes, static_cast<int>(boxes.size()));
    Shuffle::Apply(boxes, result);
    ASSERT_EQ(boxes.size(), c.expected.size());
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(KindsOf(boxes[i]->Items()), c.expected[i]) << "box " << i;
  }
}

TEST(ShuffleRule, LeftoverBarriersKeepTheirOrderAndFillFromTheFirstFreeBox) {
  BoxList boxes = {MakeBox(Repeat(1, 10)), MakeBox({-3, -4, -5}), MakeBox({})};
  auto result = Shuffle::Plan(boxes, 3);
  Shuffle::Apply(boxes, result);
  EXPECT_EQ(KindsOf(boxes[0]->Items()), Repeat(1, 10));
  EXPECT_EQ(KindsOf(boxes[1]->Items()), (Kinds{-3, -4, -5}));
  EXPECT_TRUE(boxes[2]->Empty());
  // The flag is set because barriers were handled, although the board comes out exactly as it was.
  // Whether anything moved is a separate question, answered by Changes.
  EXPECT_TRUE(result.reordered);
}

TEST(ShuffleRule, BoxesPastTheOpenOnesKeepTheirTiles) {
  BoxList boxes = {MakeBox({2, 1}), MakeBox({1, 2}), MakeBox({}, BoxState::Locked),
                   MakeBox({3, 1}, BoxState::PayUnlocked)};
  // Keeps the list pointer itself, so the comparison below also fails if the pay box is given a
  // new list with equal tiles.
  auto payList = boxes[3]->StorageItems.Value();
  auto result = Shuffle::Plan(boxes, 2);
  Shuffle::Apply(boxes, result);
  // Both kinds have two tiles in the open boxes, and 2 is seen first. The 1 in the pay box must
  // not be counted, or the ones would form the larger pile and go first.
  EXPECT_EQ(KindsOf(boxes[0]->Items()), (Kinds{2, 2}));
  EXPECT_EQ(KindsOf(boxes[1]->Items()), (Kinds{1, 1}));
  EXPECT_EQ(boxes[3]->StorageItems.Value(), payList);
  EXPECT_EQ(KindsOf(boxes[3]->Items()), (Kinds{3, 1}));
  // Pay-box tiles find no pile place; only the open boxes' tiles move.
  for (const auto& m : result.moves) EXPECT_LT(m.fromBox, 2);
}

TEST(ShuffleRule, EveryTileIsMatchedToOnePlaceOfItsKindAndState) {
  BoxList boxes = {MakeBox({1, -2, 3, 1}), MakeBox({3, 3, -1}), MakeBox({2})};
  // Apply is left out here because the moves give positions in the boxes as they were before the
  // shuffle.
  auto result = Shuffle::Plan(boxes, 3);
  ASSERT_EQ(result.moves.size(), 8u);
  std::vector<std::vector<bool>> hit;
  // The piles hold 3 + 2 + 3 places for eight moves, so if no place is hit twice, none is left
  // empty.
  for (const auto& p : result.piles) hit.emplace_back(p.size(), false);
  for (const auto& m : result.moves) {
    const auto& from = boxes[m.fromBox]->Items()[m.fromIndex];
    const auto& to = result.piles[m.toBox][m.toIndex];
    EXPECT_EQ(from.ItemID, to.ItemID);
    EXPECT_EQ(from.ItemState, to.ItemState);
    EXPECT_FALSE(hit[m.toBox][m.toIndex]) << "place used twice";
    hit[m.toBox][m.toIndex] = true;
  }
  // Piles [3, 3, 3], [1, 1], [-1, -2, 2]: the first kind-1 tile takes the
  // lowest place of the pile of ones.
  EXPECT_EQ(result.moves[0], (ShuffleTileMove{0, 0, 1, 0}));
  // Barrier -2 was placed at the bottom first and then raised to index 1 when -1 went in below it.
  // A move therefore names the final place of its tile, not the one it had when it was placed.
  EXPECT_EQ(result.moves[1], (ShuffleTileMove{0, 1, 2, 1}));
}

TEST(ShuffleRule, OpenBoxesNotifyWithNewLists) {
  BoxList boxes = {MakeBox({1, 2}), MakeBox({2}), MakeBox({})};
  int notified = 0;
  auto h0 = boxes[0]->StorageItems.Register([&](const ItemListPtr&) { ++notified; });
  auto h1 = boxes[1]->StorageItems.Register([&](const ItemListPtr&) { ++notified; });
  auto h2 = boxes[2]->StorageItems.Register([&](const ItemListPtr&) { ++notified; });
  auto result = Shuffle::Plan(boxes, 3);
  EXPECT_FALSE(result.reordered) << "no barrier and fewer piles than boxes";
  Shuffle::Apply(boxes, result);
  // Boxes 0 and 1 get new lists and notify once each. Code that watches the third box hears
  // nothing when it is emptied.
  EXPECT_EQ(notified, 2) << "the box without a pile is emptied in place";
  EXPECT_TRUE(Shuffle::Plan(boxes, 2).reordered) << "as many piles as open boxes";
}

class ShuffleUse : public puzzletest::PuzzleFixture {
 protected:
  // The model's first boxes open with these tiles, the others locked.
  void Open(const std::vector<Kinds>& boxes) {
    auto& m = Model();
    ASSERT_GE(m.TidyBox.size(), boxes.size());
    for (size_t i = 0; i < m.TidyBox.size(); ++i) SetState(static_cast<int>(i), i < boxes.size() ? BoxState::Unlocked : BoxState::Locked);
    std::vector<Kinds> all = boxes;
    // The locked boxes get empty lists, which also clears tiles left there by an earlier case.
    all.resize(m.TidyBox.size());
    Lay(all);
  }
};

TEST_F(ShuffleUse, AShuffleThatChangesNothingIsRefusedAndKeepsTheProp) {
  // A refused shuffle must leave no trace: the prop count, the step list, the last click state and
  // the board are all compared. Order matters as well as grouping, so {1} before {2, 2} counts as
  // a change because the larger pile belongs first.
  const struct {
    const char* name;
    std::vector<Kinds> boxes;  // the open ones
    bool changes;
  } cases[] = {
      {"one kind, already in one box", {{1, 1, 1}, {}}, false},
      {"already sorted, biggest first", {{2, 2, 2}, {1}, {}}, false},
      {"one kind split over two boxes", {{1, 1}, {1}}, true},
      {"mixed kinds", {{1, 2, 1}, {2}}, true},
      {"sorted but smallest first", {{1}, {2, 2}}, true},
  };
  auto& model = Model();
  auto& props = Players().Price(PlayerType::RefreshProp);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.boxes);
    model.ClearSteps();
    model.LastClickState.SetValue(ClickState::Move);
    props.SetValue(3);
    // Taken before Use, so it can show both that a refused shuffle left the board alone and that
    // the recorded step holds the board from before the shuffle.
    const auto before = CopyBoxes(model.TidyBox);
    EXPECT_EQ(Shuffle::Changes(model.TidyBox, Shuffle::Plan(model.TidyBox, model.GetUnLockedBox())), c.changes);
    const auto used = Shuffle::Use(model, props);
    EXPECT_EQ(used.has_value(), c.changes);
    EXPECT_EQ(props.Value(), c.changes ? 2 : 3);
    EXPECT_EQ(model.TidyBoxStep.Value()->size(), c.changes ? 1u : 0u);
    EXPECT_EQ(model.LastClickState.Value(), c.changes ? ClickState::Sort : ClickState::Move);
    EXPECT_EQ(SameBoard(model.TidyBox, before), !c.changes);
    if (c.changes) EXPECT_TRUE(SameBoard(model.TidyBoxStep.Value()->back().Boxes, before)) << "undone as one step";
  }
  // Without a prop nothing is shuffled.
  Open({{1, 2, 1}, {2}});
  // This board would change if shuffled, so the missing prop is the only reason for the refusal.
  props.SetValue(0);
  EXPECT_FALSE(Shuffle::Use(model, props).has_value());
  EXPECT_EQ(BoxKinds(0), (Kinds{1, 2, 1}));
}

// Any board: the open boxes keep exactly their tiles between them, no box
// holds more than ten, and every tile gets exactly one place.
TEST(ShuffleRule, KeepsEveryTileOfAnyBoard) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    engine::Random::Seed(seed);
    const int open = engine::Random::Range(1, 10);
    BoxList boxes;
    Kinds before;
    for (int b = 0; b < open; ++b) {
      Kinds kinds;
      // The upper bound is left out, so a box starts with 0 to 10 tiles and the whole board fits
      // back into its boxes. About one tile in five becomes a barrier.
      const int n = engine::Random::Range(0, 11);
      for (int k = 0; k < n; ++k) {
        const int kind = engine::Random::Range(1, 6);
        kinds.push_back(engine::Random::Range(0, 5) == 0 ? -kind : kind);
      }
      before.insert(before.end(), kinds.begin(), kinds.end());
      boxes.push_back(MakeBox(kinds));
    }
    auto result = Shuffle::Plan(boxes, open);
    EXPECT_EQ(result.moves.size(), before.size()) << seed;
    Shuffle::Apply(boxes, result);
    Kinds after;
    for (const auto& box : boxes) {
      EXPECT_LE(box->Count(), 10) << seed;
      auto k = KindsOf(box->Items());
      after.insert(after.end(), k.begin(), k.end());
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // The sign is part of the number, so a barrier that turned into a normal tile would show up
    // here as well. The seed is printed so that a failing board can be built again.
    ASSERT_EQ(after, before) << seed;
  }
}

}  // namespace
}  // namespace stowlark
