/*
 * Checks that one undo returns the board to the state saved before the last step, for moves,
 * packing, generation, shuffles and swaps. The usual path is to lay a board, take a snapshot, act,
 * undo and compare the board with the snapshot. Moves, packing and generation run through the real
 * game code, while shuffle and swap steps are imitated by setting the click state, saving the step
 * and only then changing the board. That order matters, because a step holds the board as it was
 * when saved.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "puzzle/BackPropUndo.h"
#include "puzzle/BoardMove.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/Generation.h"
#include "puzzle/LevelUpWatcher.h"

namespace puzzletest {
namespace {

using stowlark::BackPropUndo;
using stowlark::BoardMove;
using stowlark::ClickState;
using stowlark::PlayerType;
using enum stowlark::BoxState;

class Undo : public PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    // Boxes 0 to 2 start open, box 3 is closed until a target is reached, and box 4 is the pay
    // box. Kinds 5 and 9 are targets and 12 is the finish.
    Rows({{.itemNumber = 12, .boxes = 4, .pay = 1, .unlock = 3, .targets = {5, 9, 0, 0, 12}}});
    watcher_ = std::make_unique<stowlark::LevelUpWatcher>(Model());
  }
  // The first tap picks the source and the second carries out the move. A failed assertion leaves
  // only this helper, and the calling test goes on.
  void Move(int from, int to) {
    BoardMove::Tap(Model(), from);
    ASSERT_TRUE(BoardMove::Tap(Model(), to).move.moved);
  }
  stowlark::UndoResult UndoOnce() {
    return BackPropUndo::Undo(Model(), &Players().Price(PlayerType::BackProp));
  }
  std::unique_ptr<stowlark::LevelUpWatcher> watcher_;
};

TEST_F(Undo, EmptyStackSpendsNothing) {
  const int props = Players().Value(PlayerType::BackProp);
  EXPECT_FALSE(UndoOnce().performed);
  EXPECT_EQ(Players().Value(PlayerType::BackProp), props);
}

TEST_F(Undo, MovePutsTilesBackAndHidesRevealedBarriers) {
  auto& m = Model();
  Lay({{1, -4, 3, 3, 3}, {}, {3}});
  const auto before = m.Snapshot();
  const int props = Players().Value(PlayerType::BackProp);
  Move(0, 2);
  ASSERT_EQ(BoxKinds(0), Kinds({1, 4}));
  auto r = UndoOnce();
  EXPECT_TRUE(r.performed);
  EXPECT_EQ(r.kind, ClickState::Move);
  EXPECT_EQ(r.move.from, 0);
  EXPECT_EQ(r.move.to, 2);
  EXPECT_EQ(r.move.count, 3);
  // Position 1 of the source box is the 4 that the move had turned up; it must lie face down
  // again.
  EXPECT_EQ(r.hiddenAgain, std::vector<int>({1}));
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
  EXPECT_TRUE(m.TidyBoxStep.Value()->empty());
  EXPECT_EQ(Players().Value(PlayerType::BackProp), props - 1);
}

TEST_F(Undo, AMoveThatOnlyRevealedBarriersIsUndoneToo) {
  auto& m = Model();
  Lay({{1, -4}, {}});
  const auto before = m.Snapshot();
  Move(0, 1);
  ASSERT_EQ(BoxKinds(0), Kinds({1, 4}));
  auto r = UndoOnce();
  EXPECT_EQ(r.move.from, 0);
  // No tile crossed over, yet the move counted as made and saved a step, because it turned up the
  // 4.
  EXPECT_EQ(r.move.count, 0);
  EXPECT_EQ(r.hiddenAgain, std::vector<int>({1}));
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
}

TEST_F(Undo, MoveIntoAnOpenPayBox) {
  // With one 6 in the pay box the undo must leave that tile there; with none it must empty the box
  // and still keep it open.
  for (const Kinds& payTiles : {Kinds{6}, Kinds{}}) {
    SCOPED_TRACE(payTiles.size());
    auto& m = Model();
    SetState(4, PayUnlocked);
    Lay({{}, {2, 6, 6}, {}, {}, payTiles});
    const auto before = m.Snapshot();
    Move(1, 4);
    UndoOnce();
    EXPECT_EQ(BoxKinds(1), Kinds({2, 6, 6}));
    EXPECT_EQ(BoxKinds(4), payTiles);
    EXPECT_EQ(State(4), PayUnlocked);  // emptied by the undo, still the box the advert opened
    EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
  }
}

TEST_F(Undo, MovingEveryTileOutOfAPayBoxAndBackReopensIt) {
  auto& m = Model();
  SetState(4, PayUnlocked);
  Lay({{}, {}, {}, {}, {6, 6}});
  const auto before = m.Snapshot();
  Move(4, 0);
  ASSERT_EQ(State(4), PayToUnLocked);  // the monitor closed the emptied box
  UndoOnce();
  EXPECT_EQ(State(4), PayUnlocked);  // its tiles are back: it must be usable
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
}

TEST_F(Undo, PackingThatEarnedABoxClosesItAndLowersTheProgress) {
  auto& m = Model();
  Lay({Repeat(4, 10), {2, 3}});
  // Runs the listeners of the full box before the snapshot, so the saved board already includes
  // their effects.
  m.TidyBox[0]->StorageItems.Notify();
  const auto before = m.Snapshot();
  stowlark::DoneFlow done;
  done.Press(m, 1.0);
  // Ten tiles of kind 4 were packed into kind 5, which is the first target, so box 3 can now be
  // opened.
  ASSERT_EQ(m.CurrentMaxItemIDNumber.Value(), 5);
  ASSERT_EQ(State(3), ToUnLocked);
  auto r = UndoOnce();
  EXPECT_EQ(r.kind, ClickState::Compound);
  EXPECT_EQ(r.compound, (std::map<int, int>{{0, 4}}));
  EXPECT_EQ(r.statesChanged, std::vector<int>({3}));
  EXPECT_EQ(State(3), Locked);
  EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), 4);  // the highest kind on the restored board
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
}

TEST_F(Undo, PackingWithoutABoxChangeKeepsTheProgress) {
  auto& m = Model();
  // Progress starts at 5 so that packing leads to 6, which is no target and changes no box state.
  m.CurrentMaxItemIDNumber.SetValue(5);
  Lay({Repeat(5, 10)});
  m.TidyBox[0]->StorageItems.Notify();
  stowlark::DoneFlow done;
  done.Press(m, 1.0);
  ASSERT_EQ(m.CurrentMaxItemIDNumber.Value(), 6);
  UndoOnce();
  EXPECT_EQ(BoxKinds(0), Repeat(5, 10));
  // The board's highest kind is 5 again, but progress is lowered only when the undo also takes
  // back a box change, as in the test before.
  EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), 6);
}

TEST_F(Undo, PackingAPayBoxPutsItsTilesBackIntoAnOpenPayBox) {
  auto& m = Model();
  SetState(4, PayUnlocked);
  // The ones add up to ten but lie in two boxes, so only the pay box can be packed and a single
  // hand-over is expected.
  Lay({{1}, Repeat(1, 9), {}, {}, Repeat(2, 10)});
  m.TidyBox[4]->StorageItems.Notify();
  const auto before = m.Snapshot();
  stowlark::DoneFlow done;
  auto result = done.Press(m, 1.0);
  ASSERT_EQ(result->handOvers.size(), 1u);
  ASSERT_TRUE(m.TidyBox[4]->Empty());
  auto r = UndoOnce();
  EXPECT_EQ(r.compound.count(4), 1u);
  EXPECT_EQ(State(4), PayUnlocked);
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
}

TEST_F(Undo, GenerationTakesTheNewTilesBack) {
  auto& m = Model();
  stowlark::Generation gen;
  gen.SpawnedItem(m);  // the opening fill: no step
  const auto before = m.Snapshot();
  auto r = gen.SpawnedItem(m);
  // Counts the new tiles by box: two in box 0 and one in box 2 would give {0: 2, 2: 1}.
  std::map<int, int> perBox;
  for (const auto& t : r.tiles) ++perBox[t.box];
  auto u = UndoOnce();
  EXPECT_EQ(u.kind, ClickState::Generate);
  EXPECT_EQ(u.generated, perBox);
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
}

TEST_F(Undo, ShuffleStepPutsEveryTileBackWithItsFaceDownState) {
  auto& m = Model();
  Lay({{1, -3, 2}, {2, 2, 1}, {-4, 1}});
  const auto before = m.Snapshot();
  m.LastClickState.SetValue(ClickState::Sort);
  m.SaveStep();
  Lay({{1, 1, 1}, {2, 2, 2}, {-3, -4}});  // a shuffled board
  int stackNotified = 0;
  // Registered after SaveStep, so only a notification sent by the undo would be counted.
  auto handle = m.TidyBoxStep.Register([&](const auto&) { ++stackNotified; });
  auto r = UndoOnce();
  EXPECT_EQ(r.kind, ClickState::Sort);
  EXPECT_EQ(stackNotified, 0);
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
  ASSERT_EQ(r.flights.size(), 8u);
  // The first kind-1 tile of the shuffled board goes back to box 0's bottom,
  // the face-down kind-3 tile to box 0 position 1.
  EXPECT_EQ(r.flights[0].toBox, 0);
  EXPECT_EQ(r.flights[0].toPos, 0);
  // Flights follow the shuffled board box by box, so three ones and three twos take indices 0 to 5
  // and the face-down 3 is number 6.
  EXPECT_EQ(r.flights[6].toBox, 0);
  EXPECT_EQ(r.flights[6].toPos, 1);
  // The callback refers to a local counter, so it must be removed before the test body ends.
  handle.UnRegister();
}

TEST_F(Undo, BadCatStepSwapsTheTwoTilesBack) {
  auto& m = Model();
  Lay({{1, 2}, {3, 4}, {}});
  const auto before = m.Snapshot();
  m.LastClickState.SetValue(ClickState::BadCat);
  m.SaveStep();
  std::swap(m.TidyBox[0]->Items()[1], m.TidyBox[1]->Items()[0]);
  auto r = UndoOnce();
  EXPECT_EQ(r.kind, ClickState::BadCat);
  // The step was saved before the swap and knows nothing of it, so the two places can only come
  // from comparing the boards.
  EXPECT_EQ(r.swapped, (std::vector<stowlark::BoxItemID>{{0, 1}, {1, 0}}));
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
}

// An undo that finds no difference still removes the step and costs one prop, unlike one on an
// empty stack.
TEST_F(Undo, BadCatStepWithoutASwapIsSpentAndChangesNothing) {
  auto& m = Model();
  Lay({{1, 2}, {3, 4}});
  const auto before = m.Snapshot();
  m.LastClickState.SetValue(ClickState::BadCat);
  m.SaveStep();
  const int props = Players().Value(PlayerType::BackProp);
  auto r = UndoOnce();
  EXPECT_TRUE(r.performed);
  EXPECT_TRUE(r.swapped.empty());
  EXPECT_EQ(Players().Value(PlayerType::BackProp), props - 1);
  EXPECT_TRUE(m.TidyBoxStep.Value()->empty());
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, before));
}

TEST_F(Undo, TwoUndosWalkBackPastAMoveAndAGeneration) {
  auto& m = Model();
  stowlark::Generation gen;
  gen.SpawnedItem(m);
  const auto start = m.Snapshot();
  // Laying a board saves no step, so the stack below holds just the move and the generation. The
  // last undo therefore ends at this board and not at the opening fill.
  Lay({{5, 5}, {6}, {}});
  const auto beforeMove = m.Snapshot();
  Move(0, 2);
  gen.SpawnedItem(m);
  ASSERT_EQ(m.TidyBoxStep.Value()->size(), 2u);
  EXPECT_EQ(UndoOnce().kind, ClickState::Generate);
  EXPECT_EQ(UndoOnce().kind, ClickState::Move);
  EXPECT_TRUE(stowlark::SameBoard(m.TidyBox, beforeMove));
  EXPECT_FALSE(stowlark::SameBoard(m.TidyBox, start));
}

TEST_F(Undo, SnapshotSharesNoRecordWithTheBoard) {
  auto& m = Model();
  Lay({{1, 2, 2}, {}});
  m.LastClickState.SetValue(ClickState::Move);
  m.SaveStep();
  // Copied by value, because the move below adds another step and a reference into the step list
  // might not survive that.
  const stowlark::BoxList snap = m.TidyBoxStep.Value()->back().Boxes;
  EXPECT_NE(snap[0].get(), m.TidyBox[0].get());
  EXPECT_NE(snap[0]->StorageItems.Value().get(), m.TidyBox[0]->StorageItems.Value().get());
  Move(0, 1);
  // Changes a tile record in place, which would show in the snapshot if the two shared records.
  m.TidyBox[1]->Items()[0].ItemState = stowlark::ItemState::Barrier;
  EXPECT_EQ(KindsOf(snap[0]->Items()), Kinds({1, 2, 2}));
  EXPECT_TRUE(snap[1]->Empty());
}

}  // namespace
}  // namespace puzzletest
