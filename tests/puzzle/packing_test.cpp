/*
 * Exercises packing, in which ten tiles of one kind become two of the next kind, from the single
 * box up to a whole press. Packing directly on the model shows the effect on progress and locked
 * boxes. A watcher listens to box notifications and keeps CanLevelUpList current, and a press of
 * DoneFlow works from that list. Changing a box's items in place tells nobody, so tests must call
 * Notify when the list should follow.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/LevelUpDetectionCommand.h"
#include "puzzle/LevelUpWatcher.h"

namespace puzzletest {
namespace {

using stowlark::BoxState;
using stowlark::ClickState;
using stowlark::DoneFlow;
using stowlark::LevelUpDetectionCommand;

class Packing : public PuzzleFixture {};

// Packable means exactly ten tiles of one kind, face up except that the bottom one may be face
// down. Join({-3}, nine 3s) therefore passes, while the same face-down tile one place higher, or
// on top, fails.
TEST_F(Packing, WhichBoxesCanBePacked) {
  Rows({{}});
  struct Case {
    const char* name;
    Kinds box;
    bool packable;
  };
  const std::vector<Case> cases = {
      {"ten alike", Repeat(3, 10), true},
      {"bottom tile face down", Join({-3}, Repeat(3, 9)), true},
      {"face-down tile above the bottom", Join({3, -3}, Repeat(3, 8)), false},
      {"face-down top", Join(Repeat(3, 9), {-3}), false},
      {"nine alike", Repeat(3, 9), false},
      {"one other kind", Join(Repeat(3, 9), {4}), false},
      {"empty", {}, false},
  };
  for (const auto& c : cases) {
    Lay({c.box});
    EXPECT_EQ(Model().PackUp(0), c.packable) << c.name;
  }
}

// Packing a kind at or above the progress raises the progress by exactly one, whatever the kind:
// from 4, packing kind 7 leaves 8s in the box but moves the progress only to 5. When the new
// progress equals a target other than the last, the first locked box becomes ToUnLocked. Here 5
// does so, 6 matches nothing, and 9 as the final target opens nothing.
TEST_F(Packing, PackingRaisesProgressAndEarnsBoxes) {
  struct Case {
    const char* name;
    int boxes, unlock;
    std::vector<int> targets;
    int startProgress;
    int packedKind;
    int progress;
    int kindsGained;  // CurrentMaxItemNumber's rise
    std::vector<BoxState> states;
  };
  using enum BoxState;
  const std::vector<Case> cases = {
      {"reaching a target earns the first locked box", 4, 2, {5, 9, 0, 0, 12}, 4, 4, 5, 1, {Unlocked, Unlocked, ToUnLocked, Locked}},
      {"an old kind raises nothing", 4, 2, {5, 9, 0, 0, 12}, 6, 4, 6, 0, {Unlocked, Unlocked, Locked, Locked}},
      {"a kind above the progress still raises it by one", 4, 2, {5, 9, 0, 0, 12}, 4, 7, 5, 1, {Unlocked, Unlocked, ToUnLocked, Locked}},
      {"the last target opens nothing", 4, 2, {5, 0, 0, 0, 9}, 8, 8, 9, 1, {Unlocked, Unlocked, Locked, Locked}},
      {"a between value opens nothing", 4, 2, {5, 9, 0, 0, 12}, 5, 5, 6, 1, {Unlocked, Unlocked, Locked, Locked}},
      {"every box open or waiting: nothing more", 2, 2, {5, 9, 0, 0, 12}, 4, 4, 5, 1, {Unlocked, Unlocked}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewFolders();
    Rows({{.itemNumber = 12, .boxes = c.boxes, .unlock = c.unlock, .targets = c.targets}});
    auto& m = Model();
    m.CurrentMaxItemIDNumber.SetValue(c.startProgress);
    const int itemNumberBefore = m.CurrentMaxItemNumber.Value();
    Lay({Repeat(c.packedKind, 10)});
    m.LevelUpItems(*m.TidyBox[0]);
    EXPECT_EQ(BoxKinds(0), Kinds({c.packedKind + 1, c.packedKind + 1}));
    EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), c.progress);
    EXPECT_EQ(m.CurrentMaxItemNumber.Value(), itemNumberBefore + c.kindsGained);
    // The list of tidy items must grow together with the counter, or the two would disagree after
    // a packing.
    EXPECT_EQ(static_cast<int>(m.CurrentLevelTidyItems.size()), m.CurrentMaxItemNumber.Value());
    for (size_t i = 0; i < c.states.size(); ++i) EXPECT_EQ(State(static_cast<int>(i)), c.states[i]) << "box " << i;
  }
}

// Moving from 4 to 5 reaches the first target, which would normally earn a box. The saved board
// holds just two open boxes although the row now asks for four, so the search for a locked box
// finds none and must leave the states as they are.
TEST_F(Packing, ARestoredBoardWithoutALockedBoxOpensNothing) {
  Rows({{.itemNumber = 12, .boxes = 4, .unlock = 2, .targets = {5, 9, 0, 0, 12}}});
  Json tiles = Json::array();
  for (int i = 0; i < 10; ++i)
    tiles.push_back({{"LevelID", 1}, {"SmallLevelId", 0}, {"ItemID", 4}, {"ItemImgAddress", "x"}, {"ItemState", 0}});
  // Saved when the row had two boxes, both open.
  WriteSavedBoard(Json::array({{{"StorageItems", tiles}, {"BoxState", 2}}, {{"StorageItems", Json::array()}, {"BoxState", 2}}}));
  // With the new-level flag at 0 the model takes up the saved board instead of a fresh one, so
  // board and flag are both written before Model() is first used.
  engine::Preferences::SetInt("IsNewLevel", 0);
  engine::Preferences::Save();
  auto& m = Model();
  ASSERT_EQ(m.CurrentMaxItemIDNumber.Value(), 4);
  m.LevelUpItems(*m.TidyBox[0]);
  EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), 5);
  EXPECT_EQ(State(0), BoxState::Unlocked);
  EXPECT_EQ(State(1), BoxState::Unlocked);
}

// With five kinds there is no kind 6, so ten tiles of kind 5 wrap round to two of kind 1, and the
// new tiles carry SmallLevelId 0.
TEST_F(Packing, TheLastKindGivesTheFirstKind) {
  Rows({{.itemNumber = 5, .targets = {0, 0, 0, 0, 5}}});
  auto& m = Model();
  Lay({Repeat(5, 10)});
  m.LevelUpItems(*m.TidyBox[0]);
  EXPECT_EQ(BoxKinds(0), Kinds({1, 1}));
  EXPECT_EQ(m.TidyBox[0]->Items()[0].SmallLevelId, 0);
}

// LevelUpItems checks packability itself, so a caller passing a full but unpackable box changes
// neither tiles nor progress.
TEST_F(Packing, AnUnpackableBoxIsLeftAlone) {
  Rows({{}});
  auto& m = Model();
  Lay({Join({3, -3}, Repeat(3, 8))});
  const int progress = m.CurrentMaxItemIDNumber.Value();
  m.LevelUpItems(*m.TidyBox[0]);
  EXPECT_EQ(m.TidyBox[0]->Count(), 10);
  EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), progress);
}

// Detection adds a packable box at the end of the list and removes one that is no longer packable,
// notifying only on a real change. The count reaches 3 from two additions and one removal; the
// repeated, the blocked and the irrelevant detection add nothing. OnDoneBtnLocked is false while a
// packing runs and true otherwise.
TEST_F(Packing, LevelUpDetectionKeepsTheListInStep) {
  Rows({{}});
  auto& m = Model();
  int notified = 0;
  auto handle = m.CanLevelUpList.Register([&](const auto&) { ++notified; });
  auto detect = [&](int box) { stowlark::Stowlark::Interface().SendCommand(LevelUpDetectionCommand(box)); };

  Lay({Repeat(2, 10), Repeat(3, 10)});
  detect(1);
  detect(0);
  detect(1);  // already listed: no notification
  EXPECT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({1, 0}));
  EXPECT_EQ(notified, 2);

  m.TidyBox[1]->Items().pop_back();
  m.OnDoneBtnLocked = false;  // a packing runs: nothing is removed
  detect(1);
  EXPECT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({1, 0}));
  m.OnDoneBtnLocked = true;
  detect(1);
  EXPECT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({0}));
  detect(2);  // neither packable nor listed
  EXPECT_EQ(notified, 3);
  handle.UnRegister();
}

// The watcher runs detection only when a notified box holds ten tiles or none. A box that drops
// from ten to nine thus stays listed for a while, which is why a press has to check its boxes
// again.
TEST_F(Packing, WatcherDetectsOnTenTilesOrNoneAndFollowsNewBoards) {
  Rows({{}});
  auto& m = Model();
  stowlark::LevelUpWatcher watcher(m);
  auto& box = *m.TidyBox[1];
  box.Items().assign(10, Tile(2));
  box.Items().pop_back();
  box.StorageItems.Notify();  // nine: no detection
  box.Items().push_back(Tile(2));
  EXPECT_TRUE(m.CanLevelUpList.Value()->empty());  // changed in place, nobody told
  box.StorageItems.Notify();
  EXPECT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({1}));
  box.Items().pop_back();
  box.StorageItems.Notify();  // nine again: the stale entry stays until ten or none
  EXPECT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({1}));
  box.Items().clear();
  box.StorageItems.Notify();
  EXPECT_TRUE(m.CanLevelUpList.Value()->empty());

  // Init replaces the boxes, so the watcher has to attach itself to the new ones; the reference
  // box belongs to the old board and must not be used from here on.
  m.Init();  // new box objects
  m.TidyBox[0]->Items().assign(10, Tile(3));
  m.TidyBox[0]->StorageItems.Notify();
  EXPECT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({0}));
}

// Boxes 0 to 2 are open, box 3 is locked and box 4 is the pay box. The watcher is made after the
// row is in place, and it must exist before Fill, whose notification is what lists a box.
class DoneTest : public PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    Rows({{.itemNumber = 12, .boxes = 4, .pay = 1, .unlock = 3, .targets = {5, 0, 0, 0, 12}}});
    watcher_ = std::make_unique<stowlark::LevelUpWatcher>(Model());
  }
  // Fills box i with ten tiles of a kind and lets the watcher list it.
  void Fill(int i, int kind) {
    auto& box = *Model().TidyBox[i];
    box.Items().assign(10, Tile(kind));
    box.StorageItems.Notify();
  }
  std::unique_ptr<stowlark::LevelUpWatcher> watcher_;
};

// The list keeps the order of detection, {2, 0}, but the press packs by box index. Both packings
// share one Compound undo step, and by the end the list is empty, the button is free again and the
// board is saved.
TEST_F(DoneTest, PacksListedBoxesInAscendingOrderWithOneUndoStep) {
  auto& m = Model();
  Fill(2, 4);
  Fill(0, 2);
  ASSERT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({2, 0}));
  DoneFlow done;
  auto result = done.Press(m, 1.0);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->start.pressedBoxes, 2);
  EXPECT_EQ(result->start.order, std::vector<int>({0, 2}));
  ASSERT_EQ(result->packed.size(), 2u);
  EXPECT_EQ(result->packed[0].box, 0);
  EXPECT_EQ(BoxKinds(0), Kinds({3, 3}));
  EXPECT_EQ(BoxKinds(2), Kinds({5, 5}));
  // Kind 2 was below the progress; kind 4 made kind 5, the first target.
  EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), 5);
  EXPECT_EQ(State(3), BoxState::ToUnLocked);
  ASSERT_EQ(m.TidyBoxStep.Value()->size(), 1u);
  EXPECT_EQ(m.TidyBoxStep.Value()->back().Kind, ClickState::Compound);
  EXPECT_EQ(m.LastClickState.Value(), ClickState::Compound);
  EXPECT_TRUE(m.CanLevelUpList.Value()->empty());
  EXPECT_TRUE(m.OnDoneBtnLocked);
  EXPECT_EQ(SavedBoard()[2]["StorageItems"].size(), 2u);
}

TEST_F(DoneTest, ABoxNoLongerPackableIsDroppedAtThePress) {
  auto& m = Model();
  Fill(0, 2);
  Fill(1, 3);
  m.TidyBox[1]->Items().back() = Tile(1);  // changed in place, nobody told the list
  DoneFlow done;
  auto result = done.Press(m, 1.0);
  // pressedBoxes counts what was listed at the press, order only what is still packable, so they
  // differ by the dropped box.
  EXPECT_EQ(result->start.pressedBoxes, 2);
  EXPECT_EQ(result->start.order, std::vector<int>({0}));
  EXPECT_EQ(m.TidyBox[1]->Count(), 10);
}

TEST_F(DoneTest, NothingListedDoesNothing) {
  DoneFlow done;
  EXPECT_FALSE(done.Press(Model(), 1.0));
  EXPECT_TRUE(Model().TidyBoxStep.Value()->empty());
}

// Each press adds its number of boxes to the combo if at most five seconds have passed since the
// last one, otherwise the combo restarts from that number. At 9 s it is 2 + 2 = 4; at 15 s, six
// seconds later, it restarts at 1; at 20 s, exactly five seconds later, it is 1 + 2 = 3. One
// DoneFlow must serve all presses, since it carries the running combo.
TEST_F(DoneTest, ComboCountsPressesWithinFiveSeconds) {
  struct Press {
    double at;
    int boxes;
    int combo;
  };
  const std::vector<Press> presses = {{3, 1, 1}, {6, 1, 2}, {9, 2, 4}, {15, 1, 1}, {20, 2, 3}};
  auto& m = Model();
  DoneFlow done;
  for (const auto& p : presses) {
    SCOPED_TRACE(p.at);
    for (int b = 0; b < p.boxes; ++b) Fill(b, 1);
    auto result = done.Press(m, p.at);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->start.comboCount, p.combo);
    EXPECT_EQ(done.currentSoundLevel, p.combo);
  }
  // The best combo of the small level, mirrored into the player's best.
  EXPECT_EQ(m.ComboNumber->Value(), 4);
  EXPECT_EQ(Players().Value(stowlark::PlayerType::CurrentCombo), 4);
  EXPECT_EQ(Players().Value(stowlark::PlayerType::MaxCombo), 4);
  // A new board clears the current combo but keeps the player's best.
  m.Init();
  EXPECT_EQ(Players().Value(stowlark::PlayerType::CurrentCombo), 0);
  EXPECT_EQ(Players().Value(stowlark::PlayerType::MaxCombo), 4);
}

TEST_F(DoneTest, TheWinIsSeenWhenTheFinishKindIsMade) {
  auto& m = Model();
  m.CurrentMaxItemIDNumber.SetValue(11);
  Fill(0, 11);
  DoneFlow done;
  auto result = done.Press(m, 1.0);
  EXPECT_TRUE(result->won);
  EXPECT_TRUE(result->packed[0].won);
  EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), 12);
}

// Box 4 packs into two 4s, which need a box with two free places. Box 0 with seven has them; box 1
// is full and box 2, with nine, has only one. The odd top tile in box 1 keeps it from being
// packable. Once emptied, the pay box is offered again because no other one is.
TEST_F(DoneTest, APackedPayBoxHandsItsTilesOverAndIsOfferedAgain) {
  auto& m = Model();
  SetState(4, BoxState::PayUnlocked);
  m.TidyBox[0]->Items().assign(7, Tile(1));
  m.TidyBox[1]->Items().assign(10, Tile(1));
  m.TidyBox[1]->Items().back() = Tile(2);
  m.TidyBox[2]->Items().assign(9, Tile(1));
  Fill(4, 3);
  DoneFlow done;
  auto result = done.Press(m, 1.0);
  ASSERT_EQ(result->handOvers.size(), 1u);
  EXPECT_EQ(result->handOvers[0].first, 4);
  EXPECT_EQ(result->handOvers[0].second.targets, std::vector<int>({0}));
  EXPECT_TRUE(result->handOvers[0].second.singleBox);
  EXPECT_EQ(BoxKinds(0), Join(Repeat(1, 7), {4, 4}));
  EXPECT_TRUE(m.TidyBox[4]->Empty());
  EXPECT_EQ(State(4), BoxState::PayToUnLocked);
}

// The order is fixed when the press starts, so box 0, which reaches 8 + 2 = 10 only during the
// walk, is not packed by it. It must still end up in the list, or the player could not pack it
// with the next press.
TEST_F(DoneTest, ABoxFilledByAHandOverDuringTheWalkIsOfferedAfterIt) {
  auto& m = Model();
  SetState(4, BoxState::PayUnlocked);
  m.TidyBox[0]->Items().assign(8, Tile(4));
  m.TidyBox[1]->Items().assign(10, Tile(1));
  m.TidyBox[1]->Items().back() = Tile(2);
  m.TidyBox[2]->Items().assign(10, Tile(2));
  m.TidyBox[2]->Items().back() = Tile(1);
  Fill(4, 3);  // packs into two kind-4 tiles that fill box 0 to ten
  DoneFlow done;
  auto result = done.Press(m, 1.0);
  EXPECT_EQ(result->start.order, std::vector<int>({4}));
  EXPECT_EQ(BoxKinds(0), Repeat(4, 10));
  EXPECT_EQ(*m.CanLevelUpList.Value(), std::vector<int>({0}));  // not packed by this press, offered at once
  EXPECT_TRUE(m.OnDoneBtnLocked);
}

}  // namespace
}  // namespace puzzletest
