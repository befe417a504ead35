// The Done button on the play screen: packing with its sounds, the
// multi-pack badge, the combo badge and its tiers, the goal and the
// hand-over of a packed pay box; the generator on a full board.
#include "engine/ui/Text2DOutline.h"
#include "play/PropBar.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using engine::Node;

// Ten equal tiles make a full box that Done can pack. Kinds are ranks in the current small level's
// chain, so these lists work on whichever level a test selects.
const std::vector<int> kTen1(10, 1);
const std::vector<int> kTen2(10, 2);

// The helpers read through panel_, so a test must have opened the screen with OpenWith before it
// calls them.
class PlayDoneFlowTest : public PlayFixture {
 protected:
  Node& Widget(const char* name) { return PartOf(*panel_, name); }
  std::string ComboText() { return Widget("ComboText").GetComponent<engine::Text>()->text; }
  bool DoneUsable() { return Interactable(&panel_->DoneButton()); }
  // An image without a material counts as not gray, so 0 covers both a missing material and a
  // _Gray of 0.
  float DoneGray() {
    auto* image = panel_->DoneButton().GetComponent<engine::Image>();
    return image->material ? image->material->GetFloat("_Gray") : 0.0f;
  }
};

TEST_F(PlayDoneFlowTest, TwoFullBoxesPackWithGoodAndATierOneComboOfTwo) {
  OpenWith({{BoxState::Unlocked, kTen1}, {BoxState::Unlocked, kTen2}, {BoxState::Unlocked, {3}}});
  ASSERT_TRUE(DoneUsable());
  EXPECT_FLOAT_EQ(DoneGray(), 0.0f);
  // The short wait shows that the model is rebuilt at once: the kinds below are already the new
  // ones while the tile views are still animating. The views are compared only after the next
  // pause.
  Click("btnStorageBag", 0.05);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"doneSound2", "goodSound"}));
  EXPECT_EQ(Widget("compoundImage").GetComponent<engine::Image>()->sprite, "Good");
  EXPECT_TRUE(Widget("compoundImage").ActiveSelf());
  EXPECT_TRUE(Widget("Combo").ActiveSelf());
  EXPECT_EQ(ComboText(), "2");
  EXPECT_EQ(Widget("comboimage").GetComponent<engine::Image>()->sprite, "Combo1");
  EXPECT_EQ(Widget("ComboText").GetComponent<engine::Text2DOutline>()->color, stowlark::UIViewSystem::GetColor("#2c5712"));
  // Both boxes were packed by one press, so there is one undo step and not one for each box.
  EXPECT_EQ(UndoKinds(), std::vector<ClickState>{ClickState::Compound});
  // Ten tiles of a rank become two of the next rank: ten 1s leave {2, 2}, and ten 2s leave {3, 3}.
  EXPECT_EQ(Kinds(0), (std::vector<int>{2, 2}));
  EXPECT_EQ(Kinds(1), (std::vector<int>{3, 3}));
  // The packed boxes now hold two tiles each and the third box one, so nothing is left to pack and
  // Done turns gray.
  EXPECT_FALSE(DoneUsable());
  EXPECT_FLOAT_EQ(DoneGray(), 1.0f);
  host_.Advance(0.4);  // ten shrinks take 0.29 s, then the new tiles pop in
  ExpectViewsMatchModel();
  host_.Advance(0.6);
  EXPECT_FALSE(Widget("compoundImage").ActiveSelf());  // the badge lasts 0.9 s
  // The pauses add up to 0.05 + 0.4 + 0.6 + 4.5 = 5.55 s after the press.
  host_.Advance(4.5);
  EXPECT_FALSE(Widget("Combo").ActiveSelf());  // faded out after 5.2 s
}

// No faint ghost: the combo badge is clear while the combo counts, then gone.
TEST_F(PlayDoneFlowTest, TheComboBadgeStaysClearWhileTheComboCountsAndThenEnds) {
  OpenWith({{BoxState::Unlocked, kTen1}, {BoxState::Unlocked, {3}}});
  Click("btnStorageBag", 0.0);
  const struct {
    double at;  // seconds after the press
    bool shown;
  } moments[] = {{0.5, true}, {2.5, true}, {4.8, true}, {5.3, false}};
  double now = 0;
  for (const auto& m : moments) {
    // The moments are absolute, so the clock moves by the difference: 0.5, 2.0, 2.3 and then 0.5
    // s.
    host_.Advance(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(Widget("Combo").ActiveSelf(), m.shown);
    if (!m.shown) continue;
    for (const char* part : {"comboimage", "ComboFX"})
      EXPECT_FLOAT_EQ(Widget(part).GetComponent<engine::Image>()->Alpha(), 1.0f) << part;
    EXPECT_FLOAT_EQ(Widget("ComboText").GetComponent<engine::Text>()->Alpha(), 1.0f);
  }
}

// The combo grows by the number of boxes packed: 1, then 1 + 1 = 2, then 2 + 2 = 4. Each Click
// also lets 0.5 s pass, so a pause of 3 puts presses 3.5 s apart, inside the window, while a pause
// of 6 makes 6.5 s and restarts the count. The rows depend on each other and must stay in this
// order.
TEST_F(PlayDoneFlowTest, PressesWithinFiveSecondsBuildTheComboAndItsTiers) {
  const struct {
    double pauseSec;
    int boxes;
    std::vector<std::string> sounds;
    std::string combo;
    const char* badge;
  } presses[] = {
      {0, 1, {"doneSound1"}, "1", "Combo1"},
      {3, 1, {"doneSound2"}, "2", "Combo1"},
      {3, 2, {"doneSound3", "goodSound"}, "4", "Combo2"},
      {6, 1, {"doneSound1"}, "1", "Combo1"},  // past the window: the combo restarts
      {6, 3, {"doneSound3", "coolSound"}, "3", "Combo2"},
      {1, 4, {"doneSound3", "greatSound"}, "7", "Combo3"},
  };
  // Only box 0 is listed. The others keep the state the level gave them and are emptied, which
  // leaves enough open boxes for the press that packs four.
  OpenWith({{BoxState::Unlocked, {}}});
  for (const auto& p : presses) {
    SCOPED_TRACE(p.combo);
    host_.Advance(p.pauseSec);
    for (int b = 0; b < p.boxes; ++b) {
      // The box still holds the two tiles of an earlier pack, so it is cleared before ten new ones
      // go in. The list is edited in place, so Notify has to announce the change by hand; Click
      // does nothing if Done has not become usable.
      Model().TidyBox[b]->Items().clear();
      for (int k = 0; k < 10; ++k) Model().TidyBox[b]->Items().push_back(Tile(1));
      Model().TidyBox[b]->StorageItems.Notify();
    }
    // Taking the sounds empties the list, so the check after the click sees this press alone.
    Sounds();
    Click("btnStorageBag", 0.5);
    EXPECT_EQ(Sounds(), p.sounds);
    if (p.boxes >= 3) EXPECT_EQ(Widget("compoundImage").GetComponent<engine::Image>()->sprite, p.boxes == 3 ? "Cool" : "Great");
    EXPECT_EQ(ComboText(), p.combo);
    EXPECT_EQ(Widget("comboimage").GetComponent<engine::Image>()->sprite, p.badge);
  }
  EXPECT_EQ(Players().Value(PlayerType::CurrentCombo), 7);
}

TEST_F(PlayDoneFlowTest, ReachingTheGoalOpensTheWinPanelAfterTheRebuild) {
  OpenWith({{BoxState::Unlocked, std::vector<int>(10, 3)}});
  auto& model = Model();
  // Index 2 is rank 3, the kind about to be packed. Its pack makes rank 4, which lifts the maximum
  // to the target.
  model.CurrentMaxItemIDNumber.SetValue(model.CurrentStorageItemConfigs[2].ItemID);
  Click("btnStorageBag", 0.1);
  EXPECT_FALSE(WinShown());
  host_.Advance(0.3);
  EXPECT_TRUE(WinShown());
  EXPECT_EQ(model.CurrentMaxItemIDNumber.Value(), model.TargetFinish());
  EXPECT_TRUE(panel_->State().goalReached);
}

TEST_F(PlayDoneFlowTest, APackedPayBoxHandsItsTwoNewTilesOverAfterThreeTenths) {
  // The level is selected before the board is written, because Tile looks ranks up in the current
  // small level's chain.
  SelectLevel(2, 4);  // six normal boxes (four open) and one pay box
  const std::vector<int> nine = {1, 2, 1, 2, 1, 2, 1, 2, 1};
  // Nine tiles leave one free place, so of the open boxes only box 0, with seven, has room for
  // both new tiles. It ends with 7 + 2 = 9.
  OpenWith({{BoxState::Unlocked, {2, 1, 2, 1, 2, 1, 2}},
            {BoxState::Unlocked, nine},
            {BoxState::Unlocked, nine},
            {BoxState::Unlocked, nine},
            {BoxState::Locked, {}},
            {BoxState::Locked, {}},
            {BoxState::PayUnlocked, kTen1}});
  Click("btnStorageBag", 0.2);
  EXPECT_EQ(Kinds(6), (std::vector<int>{2, 2}));  // rebuilt in the pay box first
  // The first check was at 0.2 s, before the hand-over; this brings the time to 0.6 s, after it.
  host_.Advance(0.4);
  EXPECT_TRUE(Kinds(6).empty());
  EXPECT_EQ(Kinds(0), (std::vector<int>{2, 1, 2, 1, 2, 1, 2, 2, 2}));
  EXPECT_NE(Model().TidyBox[6]->BoxState.Value(), BoxState::PayUnlocked);
  ExpectViewsMatchModel();
}

TEST_F(PlayDoneFlowTest, TheGeneratorOnAFullBoardShakesAndRecordsNothing) {
  const std::vector<int> mixed = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  std::vector<BoxSpec> full;
  // Box 0 is full of one kind and can be packed. The others alternate two kinds, so they are full
  // but cannot be, and the generator has no free place.
  for (int b = 0; b < 5; ++b) full.push_back({BoxState::Unlocked, b == 0 ? kTen1 : mixed});
  auto& panel = OpenWith(full);
  ASSERT_EQ(Model().GetUnLockedBox(), 5);
  Node& ui = panel.Root().Root();
  for (int press = 0; press < 3; ++press) {
    // Counted anew for each press, since an earlier tip may still be there. The count is also the
    // index at which the new tip is added.
    const size_t before = ui.ChildCount();
    Click("btnLaundryBag", 0.1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"generatorFullSound"});
    EXPECT_NE(panel.GeneratorButton().localRotationZ, 0.0f) << "the bag shakes";
    // The refused press says why.
    ASSERT_EQ(ui.ChildCount(), before + 1);
    EXPECT_EQ(ui.Child(before)->FindChild("label")->GetComponent<engine::Text>()->text, stowlark::PropBar::kBoxesFull);
    host_.Advance(0.1);
  }
  EXPECT_TRUE(UndoKinds().empty());
  EXPECT_FALSE(panel.State().gameOverShown);  // box 0 can still be packed
  host_.Advance(0.5);
  EXPECT_FLOAT_EQ(panel.GeneratorButton().localRotationZ, 0.0f);
  ExpectViewsMatchModel();
}

TEST_F(PlayDoneFlowTest, NewTilesFlyOutOfTheGenerator) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {}}, {BoxState::Unlocked, {}}});
  const auto bag = panel.GeneratorButton().WorldPosition();
  // The bag must lie well away from the Done button, or the position checks below could not tell
  // which of the two the tiles start from.
  ASSERT_GT(std::abs(bag.x - panel.DoneButton().WorldPosition().x) + std::abs(bag.y - panel.DoneButton().WorldPosition().y), 50.0f);
  // No time passes after the click, so the flyers are still at their starting point.
  Click("btnLaundryBag", 0.0);
  const auto flyers = stowlark::BoardView::TilesIn(panel.Board().Flyers());
  ASSERT_FALSE(flyers.empty());
  for (Node* flyer : flyers) {
    EXPECT_NEAR(flyer->WorldPosition().x, bag.x, 0.5f);
    EXPECT_NEAR(flyer->WorldPosition().y, bag.y, 0.5f);
  }
  host_.Advance(1.0);
  ExpectViewsMatchModel();
}

}  // namespace
}  // namespace playtest
