// The play screen's set-up: the opening fill, a saved board flying in, the
// box overlays of every lock state, the waiting boxes and tile drawing.
#include "core/AdvertRouting.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using engine::Node;

// Opens the play screen on boards laid out in the model and checks which boxes, overlays and tiles
// it shows. Writing a board also clears the new-level flag, so the screen treats it as a saved
// one; without that step the level selected in the set-up is still new and gets its opening fill.
// Later changes to a box's state are made on the model, and the overlays and tap listeners are
// expected to follow without reopening the screen.
class PlayBoxViewsTest : public PlayFixture {};

TEST_F(PlayBoxViewsTest, ANewBoardGetsItsOpeningFillWithoutAnUndoStep) {
  auto& panel = OpenPanel();
  auto& model = Model();
  EXPECT_FALSE(model.IsNewLevel.Value());
  EXPECT_TRUE(UndoKinds().empty());
  ASSERT_EQ(panel.Board().BoxCount(), static_cast<int>(model.TidyBox.size()));
  for (int b = 0; b < model.GetUnLockedBox(); ++b) EXPECT_GT(model.TidyBox[b]->Count(), 0) << b;
  ExpectViewsMatchModel();
  auto* title = PartOf(panel, "levelTitleText").GetComponent<engine::Text>();
  EXPECT_EQ(title->text, CurrentLevelConfig().LevelName + " 1-3");
}

TEST_F(PlayBoxViewsTest, SavedTilesFlyOutOfTheGeneratorOneAfterAnother) {
  WriteBoard({{BoxState::Unlocked, {1, 1, 2}}});
  // Opened directly, because OpenPanel would advance 1.5 s and skip the whole flight.
  panel_ = StoragePanel::Open();
  host_.Steps(1);  // first activation; the box views follow in the frame's scheduler step
  // All three views exist from the start and are merely inactive, so these pointers can be used to
  // count the landings.
  const auto tiles = Tiles(0);
  ASSERT_EQ(tiles.size(), 3u);
  const auto shown = [&] {
    int n = 0;
    for (Node* t : tiles) n += t->ActiveSelf();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(Interactable(&BoxButton(0)));  // no taps on half-built views
  host_.Advance(0.16);                        // the first lands after 0.15 s
  EXPECT_EQ(shown(), 1);
  // The tiles follow at intervals of about 0.05 s: one is shown at 0.16 s, two at 0.21 s and three
  // at 0.26 s. Taps are accepted once the third is in.
  host_.Advance(0.05);
  EXPECT_EQ(shown(), 2);
  host_.Advance(0.05);
  EXPECT_EQ(shown(), 3);
  EXPECT_TRUE(Interactable(&BoxButton(0)));
  ExpectViewsMatchModel();
}

TEST_F(PlayBoxViewsTest, AnEmptySavedBoardIsGeneratedAnew) {
  // Every box is emptied and the new-level flag is cleared, so it is the lack of tiles, not the
  // flag, that has to trigger the fill.
  WriteBoard({});
  OpenPanel();
  EXPECT_FALSE(Model().IsNewLevel.Value());
  EXPECT_GT(Model().TidyBox[0]->Count(), 0);
  ExpectViewsMatchModel();
}

TEST_F(PlayBoxViewsTest, EachLockStateShowsItsOverlaysAndTakesItsTaps) {
  SelectLevel(2, 4);  // six normal boxes and one pay box
  // What a tap on the box does: nothing, a tap of play, the box opens, or
  // the pay box's advert is offered.
  enum class Tap { Ignored, Plays, Opens, OffersAdvert };
  const struct {
    BoxState state;
    std::vector<const char*> shown, hidden;
    Tap tap;
  } cases[] = {
      {BoxState::Locked, {"storageBoxTobeUnlocked", "storageBoxLocked"}, {}, Tap::Ignored},
      {BoxState::Unlocked, {}, {"storageBoxTobeUnlocked", "storageBoxLocked"}, Tap::Plays},
      {BoxState::ToUnLocked, {"storageBoxTobeUnlocked"}, {"storageBoxLocked"}, Tap::Opens},
      {BoxState::PayLocked, {"payStorageBoxLocked"}, {"payStorageBoxTobeUnlocked"}, Tap::Ignored},
      {BoxState::PayToUnLocked, {"payStorageBoxLocked", "payStorageBoxTobeUnlocked"}, {}, Tap::OffersAdvert},
      {BoxState::PayUnlocked, {}, {"payStorageBoxLocked", "payStorageBoxTobeUnlocked"}, Tap::Plays},
  };
  std::vector<int> offered;
  stowlark::AdvertRouting::SetRoute([&offered](stowlark::AwardType, int, int box) { offered.push_back(box); });
  OpenWith({{BoxState::Unlocked, {1}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Model().TidyBox[3]->BoxState.SetValue(BoxState::Locked);
    Model().TidyBox[3]->BoxState.SetValue(c.state);
    Node& button = BoxButton(3);
    for (const char* name : c.shown) EXPECT_TRUE(button.FindChild(name)->ActiveSelf()) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(button.FindChild(name)->ActiveSelf()) << name;
    Model().LastClickState.SetValue(ClickState::Move);
    offered.clear();
    Sounds();
    TapBox(3, 0.3);
    EXPECT_EQ(Model().LastClickState.Value() == ClickState::NoOperation, c.tap == Tap::Plays);
    EXPECT_EQ(Model().TidyBox[3]->BoxState.Value(), c.tap == Tap::Opens ? BoxState::Unlocked : c.state);
    EXPECT_EQ(offered, c.tap == Tap::OffersAdvert ? std::vector<int>{3} : std::vector<int>{});
    const bool clicks = c.tap == Tap::Opens || c.tap == Tap::OffersAdvert;
    EXPECT_EQ(Sounds(), clicks ? std::vector<std::string>{"clickSound"} : std::vector<std::string>{});
  }
  stowlark::AdvertRouting::SetRoute(nullptr);
  EXPECT_EQ(BoxButton(3).FindChild("storageBoxNormal")->GetComponent<engine::Image>()->sprite, "storageBoxPayNormal");
}

TEST_F(PlayBoxViewsTest, OnlyTheFirstOfTwoWaitingBoxesOffersTheUnlockAndATapOpensIt) {
  SelectLevel(2, 4);
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {}}, {BoxState::Unlocked, {}},
                          {BoxState::Unlocked, {}}, {BoxState::ToUnLocked, {}}, {BoxState::ToUnLocked, {}}});
  EXPECT_FALSE(BoxButton(5).FindChild("storageBoxTobeUnlocked")->ActiveSelf());
  EXPECT_TRUE(BoxButton(5).FindChild("storageBoxLocked")->ActiveSelf());
  // The second waiting box takes no tap yet.
  TapBox(5);
  EXPECT_EQ(Model().TidyBox[5]->BoxState.Value(), BoxState::ToUnLocked);
  EXPECT_TRUE(Sounds().empty());
  // The first one's badge pulses.
  Node& badge = *BoxButton(4).Find("storageBoxTobeUnlocked/UnlockedImage");
  host_.Advance(0.3);
  EXPECT_NE(badge.localScale.x, 1.0f);

  TapBox(4);
  EXPECT_EQ(Model().TidyBox[4]->BoxState.Value(), BoxState::Unlocked);
  EXPECT_FALSE(BoxButton(4).FindChild("storageBoxTobeUnlocked")->ActiveSelf());
  // The badge's copy rises and fades in the temporary layer, then goes.
  EXPECT_TRUE(BoxButton(5).FindChild("storageBoxTobeUnlocked")->ActiveSelf());
  EXPECT_FALSE(BoxButton(5).FindChild("storageBoxLocked")->ActiveSelf());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"clickSound"});
  host_.Advance(0.3);
  EXPECT_TRUE(stowlark::BoardView::TilesIn(panel.Board().Flyers()).empty());
  TapBox(5);  // now its turn
  EXPECT_EQ(Model().TidyBox[5]->BoxState.Value(), BoxState::Unlocked);
}

// The opening badge's rising copy is drawn at the box's size, not stretched
// over the canvas-wide layer of flyers it moves into.
TEST_F(PlayBoxViewsTest, TheOpeningCopyOfAWaitingBoxKeepsTheBoxsSize) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {}}, {BoxState::Unlocked, {}},
                          {BoxState::ToUnLocked, {}}});
  const Node& overlay = *BoxButton(3).FindChild("storageBoxTobeUnlocked");
  const engine::Rect box = overlay.WorldRect();
  const engine::Rect badge = overlay.FindChild("UnlockedImage")->WorldRect();
  TapBox(3, 0.0);
  ASSERT_EQ(Model().TidyBox[3]->BoxState.Value(), BoxState::Unlocked);
  const auto copies = stowlark::BoardView::TilesIn(panel.Board().Flyers());
  ASSERT_EQ(copies.size(), 1u);
  const engine::Rect copy = copies[0]->WorldRect();
  EXPECT_NEAR(copy.w, box.w, 0.5f);
  EXPECT_NEAR(copy.h, box.h, 0.5f);
  EXPECT_NEAR(copy.x, box.x, 0.5f) << "it starts where the box is";
  const engine::Rect copiedBadge = copies[0]->FindChild("UnlockedImage")->WorldRect();
  EXPECT_NEAR(copiedBadge.w, badge.w, 0.5f);
  EXPECT_NEAR(copiedBadge.h, badge.h, 0.5f);
}

TEST_F(PlayBoxViewsTest, ATileOfTheFirstKindUsesColourEntryOneAndABarrierShowsNoNumber) {
  auto& panel = OpenWith({{BoxState::Unlocked, {-2, 1}}});
  Node& top = *Tiles(0)[1];
  EXPECT_EQ(top.FindChild("itemNumber")->GetComponent<engine::Text>()->color, stowlark::UIViewSystem::GetIDColor(1));
  Node& faceDown = *Tiles(0)[0];
  EXPECT_FALSE(faceDown.FindChild("itemNumber")->ActiveSelf());
  EXPECT_EQ(SpriteOf(faceDown), CurrentLevelConfig().StumblingBlockAddress);
  EXPECT_EQ(NumberOf(faceDown), std::to_string(Model().CurrentStorageItemConfigs[1].ItemID));
}

// Every tile of a full box stays inside the box's tray (clear of its frame),
// and the top tile's picture is big enough to read at a glance.
TEST_F(PlayBoxViewsTest, AFullStackStaysInsideItsTrayWithABigTopPicture) {
  OpenWith({{BoxState::Unlocked, {1, 1, 2, 2, 1, 1, 2, 2, 1, 3}}, {BoxState::Unlocked, {1}}});
  const engine::Rect box = BoxButton(0).WorldRect();
  constexpr float kFrame = 20.0f;  // the box's rim, in canvas units
  const auto tiles = Tiles(0);
  ASSERT_EQ(tiles.size(), 10u);
  for (size_t i = 0; i < tiles.size(); ++i) {
    const engine::Rect r = tiles[i]->WorldRect();
    EXPECT_GE(r.x, box.x + kFrame) << "tile " << i;
    EXPECT_LE(r.x + r.w, box.x + box.w - kFrame) << "tile " << i;
    EXPECT_GE(r.y, box.y + kFrame) << "tile " << i;
    EXPECT_LE(r.y + r.h, box.y + box.h - kFrame) << "tile " << i;
  }
  for (int b : {0, 1}) {
    const engine::Rect picture = Tiles(b).back()->FindChild("itemImage")->WorldRect();
    EXPECT_GE(picture.w, 0.4f * box.w) << "box " << b;
  }
}

TEST_F(PlayBoxViewsTest, TheHintCaptionIsReadableOnTheCanvas) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}});
  Node* caption = PartOf(panel, "cueProp").Find("numberTips");
  ASSERT_NE(caption, nullptr);
  EXPECT_GE(caption->GetComponent<engine::Text>()->fontSize, 28);
}

}  // namespace
}  // namespace playtest
