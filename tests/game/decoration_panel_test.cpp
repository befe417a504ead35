// The decoration screen run headless: the snapping square's edge, the star
// of a piece closed with its view, cells redrawn from the cells made, the
// out-of-fragments prompt.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "decoration/BuildImage.h"
#include "decoration/DecorationLayer.h"
#include "decoration/FitmentPanel.h"
#include "engine/ui/Text.h"
#include "view_fixture.h"

namespace gametest {
namespace {

using stowlark::FitmentLevelState;
using stowlark::FitmentPanel;
using stowlark::FitmentState;
using stowlark::PlayerType;

// Runs the decoration screen without a display and follows pieces from the generator to their
// place in a set. SetUp registers the decoration layer before Open asks for the panel by name, and
// Open sets the fragment stock first so that the panel starts from it. FitmentPlayPanelInit(1)
// enters the building view of set 1. A generated piece stays loose until CheckIsTrue finds it
// close enough to the child of _build with its id; then its record becomes Finished and that child
// is shown. Tests advance the host clock by hand to stop in the middle of an animation.
class DecorationPanelTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    stowlark::FitmentLevelDataSystem::Install();
    stowlark::RegisterDecorationLayer();
  }
  FitmentPanel& Open(int fragments) {
    System<stowlark::PlayerDataSystem>().Price(PlayerType::Decoration).SetValue(fragments);
    auto* panel = dynamic_cast<FitmentPanel*>(engine::PanelService::Instance().Open("FitmentPanel"));
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  static std::string TextOf(const engine::NodeRef& ref) {
    auto* t = ref ? ref->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

// Both offsets must be strictly below 50 in size. (49, 50) misses on y alone, while (49, 49) snaps
// although it lies about 69 away in a straight line, so the area is a square and not a circle.
TEST_F(DecorationPanelTest, APieceSnapsOnlyInsideTheOpenSquareOf50) {
  struct Case {
    float dx, dy;
    bool snaps;
  };
  const Case cases[] = {{50, 0, false}, {0, -50, false}, {49, 50, false}, {49, 49, true}, {-49, 49, true}};
  FitmentPanel& p = Open(10);
  p.FitmentPlayPanelInit(1);
  auto& pieces = System<stowlark::FitmentDataSystem>().CurrentFitmentDataBindable;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    const int id = p.GetSelectedBuildings();  // each case drops a piece of its own
    ASSERT_GT(id, 0);
    p.GenerateFitment(id);
    host_.Advance(0.6);
    engine::Node* piece = nullptr;
    // Pieces that missed in earlier cases may still lie loose, so the new one is found by id
    // rather than by position in the list.
    for (engine::Node* n : p.LoosePieces())
      if (n->GetComponent<stowlark::BuildImage>()->Id == id) piece = n;
    ASSERT_NE(piece, nullptr);
    // The piece id is used directly as the child index. Ids start above 0, so child 0 is not the
    // target of a piece.
    const engine::Vec2 target = p._build->Child(static_cast<size_t>(id))->WorldPosition();
    piece->SetWorldPosition({target.x + c.dx, target.y + c.dy});
    p.CheckIsTrue(*piece);
    host_.Step();
    EXPECT_EQ(pieces.at(id)->State.Value(), c.snaps ? FitmentState::Finished : FitmentState::Unlocked);
    EXPECT_EQ(p._build->Child(static_cast<size_t>(id))->ActiveSelf(), c.snaps);
  }
}

TEST_F(DecorationPanelTest, ClosingTheViewDuringTheLastStarOpensNoCompletionAndTheCellKeepsTheReward) {
  FitmentPanel& p = Open(20);
  p.FitmentPlayPanelInit(1);
  auto& pieces = System<stowlark::FitmentDataSystem>().CurrentFitmentDataBindable;
  const int n = static_cast<int>(pieces.size());
  // Finishes pieces 1 to n - 1 directly in the records, which leaves piece n as the one the
  // generator can bring out.
  for (int k = 1; k < n; ++k) pieces.at(k)->State.SetValue(FitmentState::Finished);
  p.GenerateBuildings();
  host_.Advance(0.6);
  auto loose = p.LoosePieces();
  ASSERT_EQ(loose.size(), 1u);
  // Dropped exactly on its target, an offset of (0, 0), so this piece completes the set.
  loose[0]->SetWorldPosition(p._build->Child(static_cast<size_t>(n))->WorldPosition());
  p.CheckIsTrue(*loose[0]);
  host_.Advance(0.2);  // the star is flying
  ASSERT_TRUE(p.finishStar->ActiveSelf());
  Tap(*p.btnfitmentPlayBack);
  // Gives a star that outlived the view time to land and open the win panel, which is what must
  // not happen.
  host_.Advance(1.0);
  EXPECT_FALSE(p.FitmentWinPanel->ActiveSelf()) << "the star died with the view";
  EXPECT_FALSE(p.IsBuildingViewShown());
  // Completion is kept in the records and does not hang on the star's flight: the set is Finished
  // and its reward can still be collected from the cell.
  EXPECT_EQ(System<stowlark::FitmentLevelDataSystem>().Set(1)->FitmentLevelLocked.Value(), FitmentLevelState::Finished);
  engine::Node* box = p.Cells()[0]->Find("normal/fitmentTreasureBox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->ActiveSelf()) << "the reward waits in the cell";
}

TEST_F(DecorationPanelTest, TheRefreshDrawsTheCellsItMadeWhateverElseTheColumnHolds) {
  FitmentPanel& p = Open(0);
  // A stray copy at the front of the column, waiting for removal.
  engine::Node* stray = p.buildingExample->Clone(p.buildingGenerator.Get());
  stray->SetSiblingIndex(0);
  stray->Destroy();
  System<stowlark::FitmentLevelDataSystem>().Set(1)->FitmentLevelLocked.SetValue(FitmentLevelState::Finished);
  // No step runs after Destroy, so the stray is still the column's first child here. Reading cells
  // by child index would take it for set 1 and shift the others by one; Cells() holds the ones the
  // panel made.
  p.RefreshFitmentLevelPanel();
  const auto& cells = p.Cells();
  ASSERT_GE(cells.size(), 3u);
  EXPECT_TRUE(cells[0]->Find("normal/fitmentTreasureBox")->ActiveSelf()) << "set 1 finished, reward waiting";
  EXPECT_TRUE(cells[1]->Find("normal")->ActiveSelf()) << "set 2 opened by the finish";
  EXPECT_EQ(TextOf(cells[1]->Find("normal/dFCurrent/textDFCurrentNumber")), "0/8") << "counted after its records exist";
  EXPECT_TRUE(cells[2]->Find("lockedTips")->ActiveSelf());
}

TEST_F(DecorationPanelTest, TheGeneratorBadgeShowsFragmentsUpToNinetyNine) {
  // 99 is the last number shown as it is and 100 the first to be cut.
  for (const auto& [fragments, badge] : std::vector<std::pair<int, std::string>>{{99, "99"}, {100, "99+"}, {54321, "99+"}}) {
    FitmentPanel& p = Open(fragments);
    p.FitmentPlayPanelInit(1);
    EXPECT_EQ(TextOf(p.textGeneratorBuildingNumber), badge) << fragments;
    p.Close();
  }
}

TEST_F(DecorationPanelTest, WithoutFragmentsTheGeneratorOpensThePromptThatShowsWhatTheAdvertPays) {
  FitmentPanel& p = Open(1);
  p.FitmentPlayPanelInit(1);
  EXPECT_EQ(TextOf(p.textGeneratorBuildingNumber), "1");
  Tap(*p.btnGeneratorBuilding);
  host_.Advance(0.6);
  EXPECT_EQ(p.LoosePieces().size(), 1u);
  // The first tap spends the one fragment, 1 to 0; the number badge then gives way to
  // btnfitmentSmallSure, and the next tap leads to the prompt.
  EXPECT_EQ(System<stowlark::PlayerDataSystem>().Value(PlayerType::Decoration), 0);
  EXPECT_TRUE(p.btnfitmentSmallSure->ActiveSelf());
  EXPECT_FALSE(p.generatorBuildingNumber->ActiveSelf());
  Tap(*p.btnGeneratorBuilding);
  EXPECT_TRUE(p.SelectObtainDTPanel->ActiveSelf());
  EXPECT_EQ(p.LoosePieces().size(), 1u) << "no piece without a fragment";
  // Built from the constant, so the test follows a change in the amount paid.
  EXPECT_EQ(TextOf(p.textGetDTNumber), "×" + std::to_string(stowlark::kGetDecorationFragments));
}

}  // namespace
}  // namespace gametest
