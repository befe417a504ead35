// The decoration screen run headless: the snapping square's edge and the
// way back of a refused piece, the star of a piece closed with its view,
// cells redrawn from the cells made, the hint after a completion, the
// out-of-fragments prompt, the activity's outdoor generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "decoration/ActivityView.h"
#include "decoration/BuildImage.h"
#include "decoration/DecorationLayer.h"
#include "decoration/FitmentPanel.h"
#include "decoration/SetBuildView.h"
#include "decoration/SetLineView.h"
#include "engine/app/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "view_fixture.h"

namespace gametest {
namespace {

using stowlark::FitmentLevelState;
using stowlark::FitmentPanel;
using stowlark::FitmentState;
using stowlark::PlayerType;

// Runs the decoration screen on a headless host, covering the sets' building view, the column of
// set cells and the activity with its outdoor and indoor buildings. A typical test puts the
// records into a given state, opens the screen, takes a piece from the generator, lets time pass
// until it lies still, and drops it at a chosen position. Results are read both from the
// observable records and from the widgets, since the two must agree. Time moves only through the
// host, so the waits between steps decide whether an animation is still running or has ended.
class DecorationPanelTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    stowlark::FitmentLevelDataSystem::Install();
    stowlark::RegisterDecorationLayer();
  }
  // Sets the balance before opening, so the screen starts with exactly this many fragments. The
  // cast gives null both when nothing opened and when the panel has another type.
  FitmentPanel& Open(int fragments) {
    System<stowlark::PlayerDataSystem>().Price(PlayerType::Decoration).SetValue(fragments);
    auto* panel = dynamic_cast<FitmentPanel*>(engine::PanelService::Instance().Open("FitmentPanel"));
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  // The marker text keeps a missing node or component apart from a text that is merely empty.
  static std::string TextOf(const engine::Node* node) {
    auto* t = node ? node->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // A widget of the screen's layout, by name.
  static engine::Node& W(FitmentPanel& p, const std::string& name) { return *p.Root().Find("**/" + name); }
  static stowlark::SetBuildView& View(FitmentPanel& p) { return *p.Parts().build; }
};

TEST_F(DecorationPanelTest, APieceSnapsOnlyInsideTheOpenSquareOf50) {
  struct Case {
    float dx, dy;
    bool snaps;
  };
  // Both axes must be strictly below 50. The offset (49, 49) is about 69 from the target in a
  // straight line and still snaps, so the area is a square and not a circle; (49, 50) fails on one
  // axis alone.
  const Case cases[] = {{50, 0, false}, {0, -50, false}, {49, 50, false}, {49, 49, true}, {-49, 49, true}};
  FitmentPanel& p = Open(10);
  View(p).Open(1);
  auto& pieces = System<stowlark::FitmentDataSystem>().CurrentFitmentDataBindable;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    const int id = View(p).BuyPiece();  // each case drops a piece of its own
    ASSERT_GT(id, 0);
    // Gives the piece time to come out of the generator and settle before it is moved.
    host_.Advance(0.6);
    engine::Node* piece = nullptr;
    // Refused pieces from earlier cases are still lying loose, so the new one is found by its id
    // and not by its place in the list.
    for (engine::Node* n : View(p).LoosePieces())
      if (n->GetComponent<stowlark::BuildImage>()->Piece() == id) piece = n;
    ASSERT_NE(piece, nullptr);
    const engine::Vec2 target = View(p).ViewBuilding().Piece(id).WorldPosition();
    piece->SetWorldPosition({target.x + c.dx, target.y + c.dy});
    View(p).Drop(*piece);
    host_.Step();
    // Unlocked is the state of a piece that is bought but not placed; a refused drop leaves it
    // there.
    EXPECT_EQ(pieces.at(id)->State.Value(), c.snaps ? FitmentState::Finished : FitmentState::Unlocked);
    EXPECT_EQ(View(p).ViewBuilding().Piece(id).ActiveSelf(), c.snaps);
    if (c.snaps) continue;
    // A refused piece flies back to where the generator left it.
    host_.Advance(0.4);
    EXPECT_NEAR(piece->LocalPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(piece->LocalPosition().y, 0.0f, 0.01f);
  }
}

TEST_F(DecorationPanelTest, ClosingTheViewDuringTheLastStarOpensNoCompletionAndTheCellKeepsTheReward) {
  FitmentPanel& p = Open(20);
  View(p).Open(1);
  auto& pieces = System<stowlark::FitmentDataSystem>().CurrentFitmentDataBindable;
  const int n = static_cast<int>(pieces.size());
  // Pieces 1 to n - 1 are finished through their records, so the next one bought is the last and
  // its drop completes the set.
  for (int k = 1; k < n; ++k) pieces.at(k)->State.SetValue(FitmentState::Finished);
  EXPECT_EQ(View(p).BuyPiece(), n);
  host_.Advance(0.6);
  auto loose = View(p).LoosePieces();
  ASSERT_EQ(loose.size(), 1u);
  loose[0]->SetWorldPosition(View(p).ViewBuilding().Piece(n).WorldPosition());
  View(p).Drop(*loose[0]);
  host_.Advance(0.2);  // the star is flying
  ASSERT_TRUE(W(p, "finishStar").ActiveSelf());
  // Leaves the view between the drop and the completion card. Together with the next wait 1.2 s
  // pass, the same time after which the hint test below finds the card open, so its absence here
  // comes from leaving.
  Tap(W(p, "btnfitmentPlayBack"));
  host_.Advance(1.0);
  EXPECT_FALSE(W(p, "FitmentWinPanel").ActiveSelf()) << "the star died with the view";
  EXPECT_FALSE(View(p).IsShown());
  // The set counts as finished although its star never arrived, so progress does not depend on the
  // animation.
  EXPECT_EQ(System<stowlark::FitmentLevelDataSystem>().Set(1)->FitmentLevelLocked.Value(), FitmentLevelState::Finished);
  EXPECT_TRUE(p.Parts().line->Cells()[0].row.box.IsShown()) << "the reward waits in the cell";
}

TEST_F(DecorationPanelTest, TheRefreshDrawsTheCellsItMadeWhateverElseTheColumnHolds) {
  FitmentPanel& p = Open(0);
  // A stray copy at the front of the column, waiting for removal.
  engine::Node& column = *W(p, "scrollView").Find("**/buildingGenerator");
  engine::Node* stray = W(p, "buildingExample").Clone(&column);
  // With the stray in front, the column's first child is no longer the cell of set 1. A refresh
  // that went by child position would draw into the wrong rows.
  stray->SetSiblingIndex(0);
  stray->Destroy();
  System<stowlark::FitmentLevelDataSystem>().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  p.Parts().line->Refresh();
  const auto& cells = p.Parts().line->Cells();
  ASSERT_GE(cells.size(), 3u);
  EXPECT_TRUE(cells[0].row.box.IsShown()) << "set 1 finished, reward waiting";
  EXPECT_TRUE(cells[1].row.normal.IsShown()) << "set 2 opened by the finish";
  // Opening set 2 has to create its piece records before the cell is drawn, or there would be no
  // eight to count.
  EXPECT_EQ(cells[1].row.count->text, "0/8") << "counted after its records exist";
  EXPECT_TRUE(cells[2].row.lockedTips.IsShown());
}

TEST_F(DecorationPanelTest, OpeningTheScreenOpensTheSetAfterTheLastFinishedOneWhenNoneIsOpen) {
  auto& levels = System<stowlark::FitmentLevelDataSystem>();
  for (int id = 1; id <= 3; ++id) levels.Set(id)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  // Makes sure that the unlocking seen afterwards is the work of opening the screen and not the
  // starting state.
  ASSERT_EQ(levels.Set(4)->FitmentLevelLocked.Value(), FitmentLevelState::Locked);
  FitmentPanel& p = Open(0);
  EXPECT_EQ(levels.Set(4)->FitmentLevelLocked.Value(), FitmentLevelState::Unlocked);
  // Cells count from 0 and sets from 1, so index 3 is set 4.
  const auto& cell = p.Parts().line->Cells().at(3);
  EXPECT_TRUE(cell.row.normal.IsShown()) << "set 4 is drawn open at once";
  EXPECT_FALSE(cell.row.lockedTips.IsShown());
  EXPECT_FALSE(p.Parts().line->Cells().at(4).row.normal.IsShown()) << "set 5 stays locked";
}

TEST_F(DecorationPanelTest, TheGeneratorBadgeShowsFragmentsUpToNinetyNine) {
  // 99 and 100 sit on either side of the limit; the large value shows that the badge does not grow
  // with the amount.
  for (const auto& [fragments, badge] : std::vector<std::pair<int, std::string>>{{99, "99"}, {100, "99+"}, {54321, "99+"}}) {
    FitmentPanel& p = Open(fragments);
    View(p).Open(1);
    EXPECT_EQ(TextOf(&W(p, "textGeneratorBuildingNumber")), badge) << fragments;
    // Closed on each round, so the next balance is shown by a newly opened screen.
    p.Close();
  }
}

TEST_F(DecorationPanelTest, WithoutFragmentsTheGeneratorOpensThePromptThatShowsWhatTheAdvertPays) {
  FitmentPanel& p = Open(1);
  View(p).Open(1);
  EXPECT_EQ(TextOf(&W(p, "textGeneratorBuildingNumber")), "1");
  // Spends the single fragment: the balance goes from 1 to 0, one piece comes out, and the number
  // badge gives way to the other button.
  Tap(W(p, "btnGeneratorBuilding"));
  host_.Advance(0.6);
  EXPECT_EQ(View(p).LoosePieces().size(), 1u);
  EXPECT_EQ(System<stowlark::PlayerDataSystem>().Value(PlayerType::Decoration), 0);
  EXPECT_TRUE(W(p, "btnfitmentSmallSure").ActiveSelf());
  EXPECT_FALSE(W(p, "generatorBuildingNumber").ActiveSelf());
  Tap(W(p, "btnGeneratorBuilding"));
  EXPECT_TRUE(W(p, "SelectObtainDTPanel").ActiveSelf());
  EXPECT_EQ(View(p).LoosePieces().size(), 1u) << "no piece without a fragment";
  // The expected number comes from the shared constant, so the prompt cannot promise an amount
  // that differs from it.
  EXPECT_EQ(TextOf(&W(p, "textGetDTNumber")), "×" + std::to_string(stowlark::kGetDecorationFragments));
}

// After the last piece the view keeps its own building: the hint switched
// on during the star and off after it shows every piece again, it works
// after the completion card, and the finished set's generator is closed.
TEST_F(DecorationPanelTest, TheHintWorksOnTheViewAfterTheSetIsCompleted) {
  FitmentPanel& p = Open(20);
  View(p).Open(1);
  // This reference is taken before the completion and used to the end, so it also relies on the
  // view not replacing its building.
  const auto& building = View(p).ViewBuilding();
  // Remembered now because the hint swaps the base picture for the outline.
  const std::string base = building.BaseSprite();
  const std::string line = System<stowlark::FitmentLevelDataSystem>().Set(1)->FitmentBuildingLine;
  auto& pieces = System<stowlark::FitmentDataSystem>().CurrentFitmentDataBindable;
  const int n = static_cast<int>(pieces.size());
  for (int k = 1; k < n; ++k) pieces.at(k)->State.SetValue(FitmentState::Finished);
  ASSERT_EQ(View(p).BuyPiece(), n);
  host_.Advance(0.6);
  engine::Node* last = View(p).LoosePieces().at(0);
  last->SetWorldPosition(building.Piece(n).WorldPosition());
  View(p).Drop(*last);
  host_.Advance(0.2);  // the star is flying
  Tap(W(p, "btnfitmentTips"));
  EXPECT_EQ(building.Base().sprite, line);
  host_.Advance(1.0);
  ASSERT_TRUE(W(p, "FitmentWinPanel").ActiveSelf());
  // Piece numbers start at 1 and run up to and including PieceCount().
  auto allShown = [&] {
    for (int k = 1; k <= building.PieceCount(); ++k)
      if (!building.Piece(k).ActiveSelf()) return false;
    return true;
  };
  // A tap on the backdrop beside the card puts the card away.
  W(p, "FitmentWinDarkBG").GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_FALSE(W(p, "FitmentWinPanel").ActiveSelf());
  // The hint has been on since the star's flight, so this tap switches it off and the next one
  // switches it on again.
  Tap(W(p, "btnfitmentTips"));
  EXPECT_EQ(building.Base().sprite, base);
  EXPECT_TRUE(allShown()) << "every piece of the finished set";
  Tap(W(p, "btnfitmentTips"));
  EXPECT_EQ(building.Base().sprite, line);
  EXPECT_FALSE(building.Piece(1).ActiveSelf());
  Tap(W(p, "btnfitmentTips"));
  EXPECT_TRUE(allShown());
  EXPECT_EQ(W(p, "btnGeneratorBuilding").GetComponent<engine::Image>()->sprite, "fitmentCloseBox");
  EXPECT_FALSE(W(p, "generatorBuildingNumber").ActiveSelf()) << "no badge on a finished set";
  // Read after the completion, so the comparison does not depend on what was spent or earned
  // before.
  const int fragments = System<stowlark::PlayerDataSystem>().Value(PlayerType::Decoration);
  Tap(W(p, "btnGeneratorBuilding"));
  EXPECT_EQ(System<stowlark::PlayerDataSystem>().Value(PlayerType::Decoration), fragments);
  EXPECT_TRUE(View(p).LoosePieces().empty());
}

// The activity's hint after its completion: on the room it was finished in,
// outline and back, every piece shown again.
TEST_F(DecorationPanelTest, TheActivityHintWorksInsideAfterTheActivityIsCompleted) {
  auto& levels = System<stowlark::FitmentLevelDataSystem>();
  // Despite the field's name, true is the value set here for an activity that is to be played.
  levels.Activity(1)->FitmentActivityLocked.SetValue(true);
  FitmentPanel& p = Open(0);
  stowlark::ActivityView& view = *p.Parts().activity;
  view.Open(1);
  auto& records = System<stowlark::FitmentDataSystem>().CurrentFitmentActivityBuildingBindableData;
  const int last = static_cast<int>(records.size());
  for (auto& [record, piece] : records)
    if (record < last) piece->BuildState.SetValue(FitmentState::Finished);
  // The records changed after the view was first drawn, so it is opened again to show them.
  view.Open(1);
  const auto& config = levels.FitmentActivityConfigDictionary.at(1);
  // The configuration names one outdoor piece as the door; tapping it moves the view indoors.
  Tap(view.Outdoor().Piece(config.FitmentActivityBuildingChangeNumber));
  ASSERT_TRUE(view.Now().indoor);
  // Every other record is finished, so the one remaining piece is the last record.
  ASSERT_EQ(view.MakeNextPiece(), last);
  host_.Advance(0.6);
  // A new piece is appended under the generator, which makes it the last child.
  engine::Node& loose = *W(p, "imageActivityGenerator").Children().back();
  const stowlark::Building& room = view.Indoor();
  // Records number the outdoor pieces first and the indoor ones after them, while a room counts
  // its own from 1. With 4 outdoor and 6 indoor pieces, record 10 would be room piece 6. The drop
  // therefore takes the record number, and the target comes from the room's last piece.
  loose.SetWorldPosition(room.Piece(room.PieceCount()).WorldPosition());
  view.Drop(loose, last);
  host_.Advance(0.5);
  ASSERT_TRUE(W(p, "FitmentWinPanel").ActiveSelf());
  W(p, "FitmentWinDarkBG").GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_FALSE(W(p, "FitmentWinPanel").ActiveSelf());
  const std::string base = room.BaseSprite();
  // The hint must act on the room where the activity ended, so the outline expected is the indoor
  // one.
  Tap(W(p, "btnActivityTips"));
  EXPECT_EQ(room.Base().sprite, config.FitmentActivityIndoorBuildingLine);
  EXPECT_FALSE(room.Piece(1).ActiveSelf());
  Tap(W(p, "btnActivityTips"));
  EXPECT_EQ(room.Base().sprite, base);
  for (int k = 1; k <= room.PieceCount(); ++k) EXPECT_TRUE(room.Piece(k).ActiveSelf()) << k;
}

// While a piece is dragged the empty slots show as shadows and its own slot
// is lit; after the drop the slots are as they were.
TEST_F(DecorationPanelTest, ADraggedPieceShowsTheEmptySlotsAndLightsItsOwn) {
  FitmentPanel& p = Open(10);
  View(p).Open(1);
  const auto& building = View(p).ViewBuilding();
  const int placed = View(p).BuyPiece();
  host_.Advance(0.6);
  engine::Node* first = View(p).LoosePieces().at(0);
  first->SetWorldPosition(building.Piece(placed).WorldPosition());
  View(p).Drop(*first);
  host_.Advance(1.0);
  const int dragged = View(p).BuyPiece();
  host_.Advance(0.6);
  engine::Node& piece = *View(p).LoosePieces().at(0);
  auto colour = [&](int k) { return building.Piece(k).GetComponent<engine::Image>()->color; };
  // The resting colour, taken before the drag starts; the slots are compared with it during the
  // drag and after it.
  const engine::Color own = colour(dragged);
  // A drag is played as a press and two moves. Each position is worked out from the piece's centre
  // at that moment, which may have moved along with the pointer.
  engine::Stage::PointerDown(piece.WorldCenter());
  engine::Stage::PointerMove(piece.WorldCenter() + engine::Vec2{0, -40});
  engine::Stage::PointerMove(piece.WorldCenter() + engine::Vec2{0, -80});
  host_.Step();
  // Stops here if the drag did not start, since the checks on the slots would then mean nothing.
  ASSERT_TRUE(piece.GetComponent<stowlark::BuildImage>()->IsFollowing());
  for (int k = 1; k <= building.PieceCount(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(building.Piece(k).ActiveSelf()) << "every slot shows";
    if (k == placed) EXPECT_EQ(colour(k), own) << "a placed piece as it is";
    if (k != placed && k != dragged) EXPECT_LT(colour(k).a, 0.5f) << "an empty slot is a shadow";
  }
  // Finds the first slot that is neither filled nor the target: with pieces 1 and 2 in those roles
  // it is slot 3.
  int other = 1;
  while (other == placed || other == dragged) ++other;
  EXPECT_NE(colour(dragged).g, colour(other).g) << "its own slot stands out";
  const engine::Node* ring = building.SlotRing();
  ASSERT_NE(ring, nullptr) << "a dashed ring round its own slot";
  EXPECT_TRUE(ring->ActiveInHierarchy());
  EXPECT_NEAR((ring->WorldCenter() - building.Piece(dragged).WorldCenter()).Length(), 0.0f, 1.0f);
  EXPECT_GT(ring->sizeDelta.x, building.Piece(dragged).sizeDelta.x) << "round the slot, not under it";
  // Released away from its slot, so the piece is refused and its slot is hidden again along with
  // the other empty ones.
  engine::Stage::PointerUp(piece.WorldCenter() + engine::Vec2{0, -80});
  host_.Advance(0.5);
  EXPECT_EQ(building.SlotRing(), nullptr) << "the ring goes with the drop";
  for (int k = 1; k <= building.PieceCount(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(building.Piece(k).ActiveSelf(), k == placed);
    EXPECT_EQ(colour(k), own) << "the slots get their own colours back";
  }
}

// Outside, the activity's generator hands out the outdoor pieces only: once
// each is made, a further press makes nothing, and no indoor record moves.
TEST_F(DecorationPanelTest, TheOutdoorGeneratorHandsOutNoIndoorPiece) {
  System<stowlark::FitmentLevelDataSystem>().Activity(1)->FitmentActivityLocked.SetValue(true);
  FitmentPanel& p = Open(0);
  stowlark::ActivityView& view = *p.Parts().activity;
  view.Open(1);
  const int outdoor = view.Now().outdoor;
  ASSERT_GT(outdoor, 0);
  ASSERT_GT(view.Now().indoorPieces, 0);
  // Two presses more than there are outdoor pieces, to show that the surplus ones do nothing.
  for (int k = 1; k <= outdoor + 2; ++k) {
    Tap(W(p, "btnActivityGeneratorBuilding"));
    host_.Advance(0.6);
  }
  EXPECT_EQ(view.Now().loose, outdoor) << "every outdoor piece, nothing more";
  // Zero is the answer when there is no piece to hand out; record numbers start at 1, so it cannot
  // be mistaken for one.
  EXPECT_EQ(view.MakeNextPiece(), 0);
  // Records up to the outdoor count were handed out and are unlocked; the indoor ones behind them
  // must still be locked.
  for (const auto& [record, piece] : System<stowlark::FitmentDataSystem>().CurrentFitmentActivityBuildingBindableData)
    EXPECT_EQ(piece->BuildState.Value(), record <= outdoor ? FitmentState::Unlocked : FitmentState::Locked) << record;
}

// Once the outdoor building is complete its door breathes, the cue that it
// leads inside; inside it is still.
TEST_F(DecorationPanelTest, TheDoorOfACompleteOutdoorBuildingBreathesUntilThePlayerGoesIn) {
  auto& levels = System<stowlark::FitmentLevelDataSystem>();
  levels.Activity(1)->FitmentActivityLocked.SetValue(true);
  FitmentPanel& p = Open(0);
  stowlark::ActivityView& view = *p.Parts().activity;
  view.Open(1);
  for (auto& [record, piece] : System<stowlark::FitmentDataSystem>().CurrentFitmentActivityBuildingBindableData)
    if (record <= view.Now().outdoor) piece->BuildState.SetValue(FitmentState::Finished);
  // The outdoor records were finished behind the view's back, so opening it again lets it find the
  // building complete.
  view.Open(1);
  engine::Node& door = view.Outdoor().Piece(levels.FitmentActivityConfigDictionary.at(1).FitmentActivityBuildingChangeNumber);
  // Samples the door's scale every quarter of a second. Different first and last values show
  // movement, and a maximum above 1 shows that it grows beyond its resting size.
  std::vector<float> scales;
  for (int i = 0; i < 4; ++i) {
    host_.Advance(0.25);
    scales.push_back(door.localScale.x);
  }
  EXPECT_NE(scales.front(), scales.back());
  EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.0f);
  Tap(door);
  ASSERT_TRUE(view.Now().indoor);
  host_.Advance(0.5);
  // Exactly 1 means that the scale is put back to rest, not frozen wherever the breathing stopped.
  EXPECT_EQ(door.localScale.x, 1.0f) << "still while inside";
}

}  // namespace
}  // namespace gametest
