/*
 * Checks how taps on boxes turn into moves. A first BoardMove::Tap selects a box; a second one on
 * another box moves the top run there or cancels, and a tap on the same box cancels too. The first
 * tests ask the model directly about runs, matching tiles and allowed targets. The later ones go
 * through Tap and compare the boxes, the undo step and the saved board.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "puzzle/BoardMove.h"

namespace puzzletest {
namespace {

using stowlark::BoardMove;
using stowlark::BoxState;
using stowlark::ClickState;
using stowlark::TapResult;

class BoardMoveTest : public PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    // Gives boxes 0 to 2 open, box 3 locked and box 4 as the offered pay box. The row must be
    // written before Model() builds the systems that read it.
    Rows({{.boxes = 4, .pay = 1, .unlock = 3}});
    Model();
  }
  // Sets the selection without Tap, so the model's queries are tested on their own.
  void Select(int box) { Model().onClickTidyBox = Model().TidyBox[box]; }
};

TEST_F(BoardMoveTest, TopRunLength) {
  struct Case {
    Kinds box;
    int run;
  };
  // A face-down tile ends the run even when its kind matches: {2, -7, 7, 7} gives 2, and a
  // face-down top gives 0.
  const std::vector<Case> cases = {
      {{3, 5, 5, 5}, 3}, {{5}, 1}, {{2, -7, 7, 7}, 2}, {{2, 7, -7}, 0}, {{7, 7, -7, 7}, 1}, {{}, 0},
  };
  for (const auto& c : cases) {
    Lay({c.box});
    Select(0);
    EXPECT_EQ(Model().GetCurrentBoxItems(), c.run) << ::testing::PrintToString(c.box);
  }
}

TEST_F(BoardMoveTest, MatchingTilesFromTheTopCountBarriers) {
  Lay({{2, -7, 7, 7}, {7, 7, -7}, {}});
  // The same box has a run of only 2; here the face-down 7 counts as well.
  EXPECT_EQ(Model().GetMatchingItemID(0), 3);
  EXPECT_EQ(Model().GetMatchingItemID(1), 3);
  EXPECT_EQ(Model().GetMatchingItemID(2), 0);
}

TEST_F(BoardMoveTest, MoveState) {
  struct Case {
    const char* name;
    Kinds selected, target;
    bool allowed;
  };
  // A box holds ten tiles, so the full target is refused although its kind matches. A face-down
  // top is compared by its hidden kind.
  const std::vector<Case> cases = {
      {"empty target", {5}, {}, true},
      {"same top", {5}, {1, 5}, true},
      {"other top", {5}, {1, 4}, false},
      {"full target", {5}, Repeat(5, 10), false},
      {"hidden barrier of the same kind on top", {7, 7}, {1, -7}, true},
      {"hidden barrier of another kind on top", {7, 7}, {1, -6}, false},
  };
  for (const auto& c : cases) {
    Lay({c.selected, c.target});
    Select(0);
    EXPECT_EQ(Model().GetMoveState(1), c.allowed) << c.name;
  }
}

TEST_F(BoardMoveTest, MovesWhatFitsAndRevealsBarriers) {
  struct Case {
    const char* name;
    Kinds source, target;
    Kinds sourceAfter, targetAfter;
    int count, revealed;
  };
  // In the first case the target holds 8 tiles, so 2 of the 3 fit and one 5 stays behind.
  // Revealing turns up every face-down tile in a row at the new top, whatever its kind. The last
  // case moves no tile, yet still counts as a move and records a step.
  const std::vector<Case> cases = {
      {"room for two of three", {3, 5, 5, 5}, Join(Repeat(1, 7), {5}), {3, 5}, Join(Repeat(1, 7), {5, 5, 5}), 2, 0},
      {"barrier under the run is revealed", {2, -4, 7, 7}, {}, {2, 4}, {7, 7}, 2, 1},
      {"two barriers revealed at once", {2, -4, -6, 7}, {}, {2, 4, 6}, {7}, 1, 2},
      {"onto a hidden barrier of the same kind", {7, 7}, {1, -7}, {}, {1, -7, 7, 7}, 2, 0},
      {"barrier on top: nothing moves, it is revealed", {1, -3}, {}, {1, 3}, {}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& m = Model();
    // Drops the previous case's step, so exactly one is expected below.
    m.ClearSteps();
    Lay({c.source, c.target, {}});
    ASSERT_EQ(BoardMove::Tap(m, 0).kind, TapResult::Kind::Selected);
    const auto tap = BoardMove::Tap(m, 1);
    ASSERT_EQ(tap.kind, TapResult::Kind::Moved);
    EXPECT_TRUE(tap.move.moved);
    EXPECT_EQ(tap.move.from, 0);
    EXPECT_EQ(tap.move.to, 1);
    EXPECT_EQ(tap.move.count, c.count);
    EXPECT_EQ(tap.move.revealed, c.revealed);
    EXPECT_EQ(BoxKinds(0), c.sourceAfter);
    EXPECT_EQ(BoxKinds(1), c.targetAfter);
    EXPECT_FALSE(m.onClickTidyBox);
    EXPECT_EQ(m.LastClickState.Value(), ClickState::Move);
    ASSERT_EQ(m.TidyBoxStep.Value()->size(), 1u);
    const auto& step = m.TidyBoxStep.Value()->back();
    EXPECT_EQ(step.Kind, ClickState::Move);
    EXPECT_EQ(KindsOf(step.Boxes[0]->Items()), c.source);  // the board before the move
    // The save file must already hold the board after the move, while the undo step holds the one
    // before it.
    EXPECT_EQ(KindsOf(stowlark::ItemList(SavedBoard()[0]["StorageItems"].get<stowlark::ItemList>())), c.sourceAfter);
  }
}

TEST_F(BoardMoveTest, TapsSelectCancelAndIgnore) {
  auto& m = Model();
  Lay({{1, 2}, {3}, {}, {}});
  EXPECT_EQ(BoardMove::Tap(m, 2).kind, TapResult::Kind::Empty);
  // Box 3 is empty too, but being locked takes precedence over being empty.
  EXPECT_EQ(BoardMove::Tap(m, 3).kind, TapResult::Kind::Ignored);  // locked
  EXPECT_EQ(BoardMove::Tap(m, 4).kind, TapResult::Kind::Ignored);  // offered pay box
  auto tap = BoardMove::Tap(m, 0);
  EXPECT_EQ(tap.kind, TapResult::Kind::Selected);
  EXPECT_EQ(tap.selected, 1);
  EXPECT_EQ(BoardMove::Tap(m, 0).kind, TapResult::Kind::Cancelled);  // same box
  EXPECT_FALSE(m.onClickTidyBox);
  BoardMove::Tap(m, 0);
  EXPECT_EQ(BoardMove::Tap(m, 1).kind, TapResult::Kind::Cancelled);  // other kind on top
  // Selecting and cancelling must leave nothing to undo.
  EXPECT_TRUE(m.TidyBoxStep.Value()->empty());
  EXPECT_EQ(BoxKinds(0), Kinds({1, 2}));
}

TEST_F(BoardMoveTest, AnOpenPayBoxTakesPartInMoves) {
  auto& m = Model();
  // While only offered, this box ignores taps; once paid for it acts as a target like the others.
  SetState(4, BoxState::PayUnlocked);
  Lay({{1, 2, 2}});
  BoardMove::Tap(m, 0);
  EXPECT_EQ(BoardMove::Tap(m, 4).move.count, 2);
  EXPECT_EQ(BoxKinds(4), Kinds({2, 2}));
}

TEST_F(BoardMoveTest, MovedTilesAreTheSameRecordsNotCopies) {
  auto& m = Model();
  Lay({{1, 2}});
  // Marks fields that play no part in matching; a tile rebuilt from its kind alone would lose
  // them.
  m.TidyBox[0]->Items()[1].ItemImgAddress = "marked";
  m.TidyBox[0]->Items()[1].SmallLevelId = 4;
  BoardMove::Tap(m, 0);
  BoardMove::Tap(m, 1);
  EXPECT_EQ(m.TidyBox[1]->Items()[0].ItemImgAddress, "marked");
  EXPECT_EQ(m.TidyBox[1]->Items()[0].SmallLevelId, 4);
}

}  // namespace
}  // namespace puzzletest
