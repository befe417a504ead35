// The prop commands on the play screen: undo of every kind of step with
// the tiles flying home, the shuffle, the hint pulse and its tip, and the
// prop bans.
#include "core/Stowlark.h"
#include "play/PropBar.h"
#include "play/commands/BackPropBandCommand.h"
#include "play/commands/BackPropClickCommand.h"
#include "play/commands/CuePropClickCommand.h"
#include "play/commands/PropBandCommand.h"
#include "play/commands/ResetPropClickCommand.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using engine::Node;
using stowlark::Stowlark;

// Undo and Shuffle send the commands directly instead of clicking, so they do not depend on
// whether the prop buttons take taps. Both need an open panel, and their default wait of one
// second lets the flights land before views are compared.
class PlayPropsTest : public PlayFixture {
 public:
  void Undo(double thenSec = 1.0) {
    Stowlark::Interface().SendCommand(stowlark::BackPropClickCommand(panel_->Board()));
    host_.Advance(thenSec);
  }
  void Shuffle(double thenSec = 1.0) {
    Stowlark::Interface().SendCommand(stowlark::ResetPropClickCommand(panel_->Board(), panel_->Props()));
    host_.Advance(thenSec);
  }
  // A snapshot of every box, locked ones included. Face-down tiles appear as negative ranks, so
  // comparing two snapshots also catches a tile that was turned and not turned back.
  std::vector<std::vector<int>> Board() {
    std::vector<std::vector<int>> out;
    for (size_t b = 0; b < Model().TidyBox.size(); ++b) out.push_back(Kinds(static_cast<int>(b)));
    return out;
  }
};

TEST_F(PlayPropsTest, UndoOfAMoveFliesTheTilesBackAndHidesTheTileItHadTurnedUp) {
  // The first tap picks up the two 1s and the second drops them in box 1. That uncovers the
  // face-down 2, which turns up and leaves {3, 2}; the undo must restore -2 as well as the two 1s.
  OpenWith({{BoxState::Unlocked, {3, -2, 1, 1}}, {BoxState::Unlocked, {}}});
  const auto before = Board();
  TapBox(0, 0.2);
  TapBox(1, 0.5);
  ASSERT_EQ(Kinds(0), (std::vector<int>{3, 2}));
  // Drops the sounds of the two taps, so that only the undo's sound is left to compare.
  Sounds();
  Undo();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"itemMove"});
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(Players().Value(PlayerType::BackProp), 2);
  ExpectViewsMatchModel();
}

TEST_F(PlayPropsTest, UndoOfEachStepPutsBoardAndViewsBack) {
  // Each action is undone on its own; the board and every tile view come back.
  const struct {
    const char* label;
    std::function<void(PlayPropsTest&)> act;
    ClickState kind;
  } cases[] = {
      {"packing", [](PlayPropsTest& t) { t.Click("btnStorageBag", 1.0); }, ClickState::Compound},
      {"generation", [](PlayPropsTest& t) { t.Click("btnLaundryBag", 1.0); }, ClickState::Generate},
      {"shuffle", [](PlayPropsTest& t) { t.Shuffle(); }, ClickState::Sort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // One board serves all three actions: box 0 is full for packing, the other boxes have room for
    // generated tiles, and their mixed kinds give the shuffle something to sort.
    OpenWith({{BoxState::Unlocked, std::vector<int>(10, 1)},
              {BoxState::Unlocked, {2, -1, 2}},
              {BoxState::Unlocked, {1, 2, 3}},
              {BoxState::Unlocked, {3}}});
    const auto before = Board();
    c.act(*this);
    // This must stop the test when no step was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(UndoKinds().empty());
    EXPECT_EQ(UndoKinds().back(), c.kind);
    // Without this, an action that changed nothing would pass the comparison after the undo.
    EXPECT_NE(Board(), before);
    Undo(1.5);
    EXPECT_EQ(Board(), before);
    ExpectViewsMatchModel();
    // Each case gets a new game by running the fixture's own steps by hand. The loop ends on
    // SetUp, so the TearDown that the test framework runs afterwards has a set-up game to reset.
    TearDown();
    SetUp();
  }
}

TEST_F(PlayPropsTest, AShuffleSortsTheOpenBoxesFliesEveryTileAndBlocksASecondShuffle) {
  // The boxes hold three 1s, three 2s and one 3 between them. Sorted by kind, these fill the same
  // box sizes as {1, 1, 1}, {2, 2, 2} and {3}.
  OpenWith({{BoxState::Unlocked, {1, 2, 1}}, {BoxState::Unlocked, {2, 2, 3}}, {BoxState::Unlocked, {1}}});
  Sounds();
  // After 0.02 s the model is already sorted while the tiles are still in flight, so the views are
  // compared only after the longer pause below.
  Shuffle(0.02);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"itemMove"});
  EXPECT_EQ(Kinds(0), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Kinds(1), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(Kinds(2), (std::vector<int>{3}));
  EXPECT_EQ(Players().Value(PlayerType::RefreshProp), 2);
  EXPECT_FALSE(Interactable(&PartOf(*panel_, "resetProp")));
  host_.Advance(1.0);
  ExpectViewsMatchModel();
  TapBox(0, 0.2);  // any other action frees the shuffle again
  EXPECT_TRUE(Interactable(&PartOf(*panel_, "resetProp")));
}

TEST_F(PlayPropsTest, AShuffleThatChangesNothingIsRefusedWithATipAndKeepsTheProp) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1, 1, 1}}, {BoxState::Unlocked, {}}});
  const int props = Players().Value(PlayerType::RefreshProp);
  // With no prop to begin with, an unchanged count would not show that the refusal kept it.
  ASSERT_GT(props, 0);
  Node& ui = panel.Root().Root();
  const size_t before = ui.ChildCount();
  Sounds();
  // Goes through the button and not the Shuffle helper, so the refusal is tested as the player
  // meets it.
  Click("resetProp", 0.3);
  EXPECT_EQ(Players().Value(PlayerType::RefreshProp), props) << "the prop is kept";
  EXPECT_TRUE(UndoKinds().empty());
  EXPECT_EQ(Kinds(0), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(Sounds().empty()) << "no tile moves";
  ASSERT_EQ(ui.ChildCount(), before + 1) << "a tip says why";
  EXPECT_EQ(ui.Child(before)->FindChild("label")->GetComponent<engine::Text>()->text,
            stowlark::PropBar::kNothingToShuffle);
  EXPECT_TRUE(Interactable(&PartOf(panel, "resetProp"))) << "still usable once the board changes";
  ExpectViewsMatchModel();
}

TEST_F(PlayPropsTest, AHintPulsesAMatchingPairUntilTheNextSelection) {
  // The pair is of kind 2. Box 0 gives its top tile and the face-down one, and box 2 gives two
  // more, which makes the four pulses; the 3 and the 1 stay still.
  auto& panel = OpenWith({{BoxState::Unlocked, {3, -2, 2}}, {BoxState::Unlocked, {1}}, {BoxState::Unlocked, {2, 2}}});
  Stowlark::Interface().SendCommand(stowlark::CuePropClickCommand(panel.Board(), panel.Props()));
  // Box 0's top kind and the face-down tile of that kind below it, and box 2's run.
  EXPECT_EQ(panel.Props().HintPulses(), 4);
  EXPECT_FALSE(Interactable(&PartOf(panel, "cueProp")));
  host_.Advance(0.3);
  // Index 2 is box 0's top tile. Its scale is away from 1 during the pulse and has to be exactly 1
  // again once the hint ends, or the tile would stay at the wrong size.
  EXPECT_NE(Tiles(0)[2]->localScale.x, 1.0f);
  TapBox(1, 0.1);
  EXPECT_EQ(panel.Props().HintPulses(), 0);
  EXPECT_TRUE(Interactable(&PartOf(panel, "cueProp")));
  EXPECT_FLOAT_EQ(Tiles(0)[2]->localScale.x, 1.0f);
}

TEST_F(PlayPropsTest, WithoutAPairTheTipSlidesInStaysAndSlidesOut) {
  // One 1 and one 2 match nowhere, so the hint has no pair to show and puts up a tip instead.
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {2}}});
  Node& ui = panel.Root().Root();
  const size_t before = ui.ChildCount();
  Stowlark::Interface().SendCommand(stowlark::CuePropClickCommand(panel.Board(), panel.Props()));
  ASSERT_EQ(ui.ChildCount(), before + 1);
  // The tip is the node added last, so its index is the child count from before the command. The
  // reference is used only while the tip is on screen, as the node does not outlast the slide out.
  Node& tip = *ui.Child(before);
  EXPECT_TRUE(tip.ActiveSelf());
  EXPECT_LT(tip.anchoredPosition.y, -ui.Size().y / 2);  // starts below the screen
  host_.Advance(0.6);
  EXPECT_NEAR(tip.anchoredPosition.y, 0.0f, 0.5f);  // held at the centre
  EXPECT_TRUE(Interactable(&PartOf(panel, "cueProp")));
  host_.Advance(0.6);
  EXPECT_TRUE(stowlark::BoardView::TilesIn(ui).size() == before);  // slid out and gone
}

TEST_F(PlayPropsTest, BansHideTheBadgesShowTheBanImagesAndALiftRestoresThem) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {}}});
  TapBox(0);
  // The undo button is also off while the undo stack is empty. With a step recorded, its state in
  // the cases below depends on the ban alone.
  TapBox(1, 1.0);  // a step to undo
  ASSERT_FALSE(UndoKinds().empty());
  const struct {
    stowlark::PropBandType ban;
    bool back, reset;
  } cases[] = {{stowlark::PropBandType::AllProps, true, true},
               {stowlark::PropBandType::BackProp, true, false},
               {stowlark::PropBandType::RefreshProp, false, true}};
  for (const auto& c : cases) {
    // This command lifts the current ban. Sent first, it keeps one case's ban from carrying over:
    // after AllProps, the BackProp case expects the shuffle to be usable again.
    Stowlark::Interface().SendCommand(stowlark::BackPropBandCommand(panel.Props()));
    Stowlark::Interface().SendCommand(stowlark::PropBandCommand(panel.Props(), c.ban));
    EXPECT_EQ(Interactable(&PartOf(panel, "backProp")), !c.back);
    EXPECT_EQ(PartOf(panel, "backPropNumberBottom").ActiveSelf(), !c.back);
    EXPECT_EQ(PartOf(panel, "backPropBandIMG").ActiveSelf(), c.back);
    EXPECT_EQ(Interactable(&PartOf(panel, "resetProp")), !c.reset);
    EXPECT_EQ(PartOf(panel, "resetPropNumberBottom").ActiveSelf(), !c.reset);
    EXPECT_EQ(PartOf(panel, "resetPropBandIMG").ActiveSelf(), c.reset);
  }
  Stowlark::Interface().SendCommand(stowlark::BackPropBandCommand(panel.Props()));
  EXPECT_TRUE(Interactable(&PartOf(panel, "backProp")));
  EXPECT_FALSE(PartOf(panel, "resetPropBandIMG").ActiveSelf());
}

TEST_F(PlayPropsTest, ALevelWithABanShowsItWhenTheBoxesAreBuilt) {
  SelectLevel(2, 8);  // bans the shuffle
  // No ban command is sent here; the ban comes from the selected small level and is already in
  // force when the screen opens.
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}});
  EXPECT_TRUE(PartOf(panel, "resetPropBandIMG").ActiveSelf());
  EXPECT_FALSE(Interactable(&PartOf(panel, "resetProp")));
  EXPECT_FALSE(PartOf(panel, "backPropBandIMG").ActiveSelf());
}

TEST_F(PlayPropsTest, TheUndoButtonFollowsTheUndoStackAfterTheBanIsLifted) {
  const struct {
    const char* name;
    int level, small;
  } cases[] = {
      {"a small level without a ban", 1, 3},
      {"a small level that bans the shuffle only", 2, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a cleared game. The systems have to be installed again before
    // SelectLevel, which looks up the player data through them.
    ResetEngine();
    stowlark::InstallPuzzleSystems();
    stowlark::UIViewSystem::Install();
    SelectLevel(c.level, c.small);
    // With undo props in hand, the button cannot be off for want of them, so the checks below
    // follow the undo stack.
    ASSERT_GT(Players().Value(PlayerType::BackProp), 0);
    auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {}}});
    ASSERT_TRUE(UndoKinds().empty());
    EXPECT_FALSE(Interactable(&PartOf(panel, "backProp")));
    // The two taps move the 1 from box 0 to box 1, which records the first step and turns the undo
    // button on.
    TapBox(0);
    TapBox(1, 1.0);
    EXPECT_TRUE(Interactable(&PartOf(panel, "backProp")));
  }
}

}  // namespace
}  // namespace playtest
