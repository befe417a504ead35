/*
 * Drives a goal strip in a headless UI by writing the model's highest item id and reading back
 * which rows show a glow, an arrow, a number or a pulse. Setup stores one level row, puts the
 * model at id 2, sets refreshTarget and activates the strip by hand, so a test starts with no goal
 * reached. After that a SetValue call is enough: the strip answers inside the call, and frames are
 * stepped just where tweens, queued destruction or self-activation matter. The flag and the id
 * work together, since a set flag waits for the next id change before rows are rebuilt.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "play/Target.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "view_fixture.h"

namespace {

using engine::Node;
using stowlark::Json;
using stowlark::StoragePlaySystem;
using stowlark::target;
using stowlark::UIViewSystem;

// One small level of ten kinds (ids 1..10) with the goals 3, 5, 7, (0), 9.
class TargetStrip : public gametest::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // The row goes to disk before the model is first requested, so that the level it loads is this
    // one. Target4 is 0 to put a gap in the middle of the goals, not at their end.
    WriteTable("StorageItemLevelConfig",
               Json::array({{{"LevelId", 1}, {"SmallLevelId", 1}, {"ItemImgAddress", "item_L1_S1_"},
                             {"ItemNumber", 10}, {"ItemMaxAddress", "figure_L1_S1"}, {"BoxNumber", 6},
                             {"PayBoxNumber", 0}, {"UnLockBoxNumber", 3}, {"CurrentMaxNumber", 4},
                             {"Target1", 3}, {"Target2", 5}, {"Target3", 7}, {"Target4", 0},
                             {"TargetFinish", 9}, {"AwardProb", 0}, {"SpecialEffects", ""}}}));
    model_ = &System<StoragePlaySystem>();
    // 2 lies below the first goal, 3, so nothing counts as reached. It is set silently because the
    // strip does not exist yet and reads the value when it is activated.
    model_->CurrentMaxItemIDNumber.SetValueWithoutEvent(2);
    model_->refreshTarget = true;
    strip_ = CommonLayer().CreateChild("target");
    strip_->sizeDelta = {680, 130};
    t_ = &target::AttachTo(*strip_);
    // Called directly so that the rows exist at once, without stepping the host.
    // StartsByItselfWhenTheNodeFirstBecomesActive covers the route through the host.
    t_->OnFirstActivation();
  }

  // Rows queued for destruction are left out, so right after a rebuild this gives the new rows
  // alone.
  std::vector<Node*> Rows() const { return LiveChildren(*t_->targetGenerator); }
  // An empty reference counts as hidden. The node's own active flag is what is read, not that of
  // its parents.
  static bool Shown(const engine::NodeRef& n) { return n && n->ActiveSelf(); }
  std::string Sprite(size_t i) const { return t_->targetImages[i]->GetComponent<engine::Image>()->sprite; }
  bool Silhouetted(size_t i) const { return t_->targetImages[i]->GetComponent<engine::Image>()->silhouette; }
  std::string Title() const { return t_->targetTitleText->GetComponent<engine::Text>()->text; }
  // A waiting goal has a tween too, but a paused one, so this tells the current goal from the
  // others.
  bool Pulsing(size_t i) const { return t_->scaleTweenList[i]->IsPlaying(); }
  // Which goals show their glow, their arrow, their number, and pulse.
  std::vector<bool> Glows() const { return Each([this](size_t i) { return Shown(t_->targetFxImages[i]); }); }
  std::vector<bool> Arrows() const { return Each([this](size_t i) { return Shown(t_->arrowsImages[i]); }); }
  std::vector<bool> Numbers() const { return Each([this](size_t i) { return Shown(t_->m_targetNumberList[i]); }); }
  std::vector<bool> Pulses() const { return Each([this](size_t i) { return Pulsing(i); }); }
  // Asks f about each goal index in order. The length comes from TargetNumber, so the lists that f
  // indexes must hold at least one entry per goal.
  template <typename F>
  std::vector<bool> Each(F f) const {
    std::vector<bool> out;
    for (size_t i = 0; i < t_->TargetNumber.size(); ++i) out.push_back(f(i));
    return out;
  }

  // None of these pointers owns anything: the model belongs to the architecture, the strip and its
  // component to the UI tree. The last two dangle once the strip is destroyed.
  StoragePlaySystem* model_ = nullptr;
  Node* strip_ = nullptr;
  target* t_ = nullptr;
};

TEST_F(TargetStrip, ZeroGoalIsDroppedAndOnlyTheFirstGoalIsRevealed) {
  EXPECT_NE(strip_->Find("frame"), nullptr) << "an empty strip node is filled from its layout";
  EXPECT_EQ(t_->TargetNumber, (std::vector<int>{3, 5, 7, 9}));
  ASSERT_EQ(Rows().size(), 4u);
  EXPECT_FALSE(model_->refreshTarget) << "the rebuild clears the flag";
  EXPECT_EQ(Sprite(0), "item_L1_S1_3");
  EXPECT_FALSE(Silhouetted(0));
  const char* ahead[] = {"item_L1_S1_5", "item_L1_S1_7", "item_L1_S1_9"};
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(Sprite(i), ahead[i - 1]) << "goal " << i << " shows what comes";
    EXPECT_TRUE(Silhouetted(i)) << "goal " << i << " not yet revealed";
  }
  EXPECT_EQ(Glows(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Numbers(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Arrows(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Pulses(), (std::vector<bool>{true, false, false, false}));
  // The spins run on all rows from the start, even where the glow they turn is still hidden.
  for (auto& spin : t_->m_Tweenerslist) EXPECT_TRUE(spin->IsPlaying());
  // The number is the count of goals left, not the distance to the next one: at id 2 all of 3, 5,
  // 7 and 9 are open, which gives 4.
  EXPECT_EQ(Title(), "再升<color=#D1FF77>4</color>级获得新手办");
}

TEST_F(TargetStrip, ReachedGoalsRevealTheNextAndMoveGlowAndPulse) {
  // The steps build on each other, as the strip is not reset between them. Id 4 lies between goals
  // 3 and 5 and must look just like id 3; id 8 has passed 7 but not 9, so one goal remains.
  const struct {
    int lv;
    std::vector<bool> arrows, glows, pulses;
    std::string revealedSprite;  // of the newly revealed goal
    size_t revealed;
    int remaining;
  } steps[] = {
      {3, {true, false, false, false}, {false, true, false, false}, {false, true, false, false}, "item_L1_S1_5", 1, 3},
      {4, {true, false, false, false}, {false, true, false, false}, {false, true, false, false}, "item_L1_S1_5", 1, 3},
      {5, {true, true, false, false}, {false, false, true, false}, {false, false, true, false}, "item_L1_S1_7", 2, 2},
      {8, {true, true, true, false}, {false, false, false, true}, {false, false, false, true}, "item_L1_S1_9", 3, 1},
  };
  for (const auto& s : steps) {
    model_->CurrentMaxItemIDNumber.SetValue(s.lv);
    EXPECT_EQ(Arrows(), s.arrows) << "lv " << s.lv;
    EXPECT_EQ(Glows(), s.glows) << "lv " << s.lv;
    EXPECT_EQ(Pulses(), s.pulses) << "lv " << s.lv;
    EXPECT_EQ(Sprite(s.revealed), s.revealedSprite) << "lv " << s.lv;
    EXPECT_FALSE(Silhouetted(s.revealed)) << "lv " << s.lv;
    // The last goal, index 3, has no successor to check.
    if (s.revealed + 1 < 4) EXPECT_TRUE(Silhouetted(s.revealed + 1)) << "lv " << s.lv;
    EXPECT_TRUE(Numbers()[s.revealed]) << "lv " << s.lv;
    EXPECT_EQ(Title(), target::TitleText(s.remaining)) << "lv " << s.lv;
  }
  EXPECT_EQ(Rows().size(), 4u) << "no rebuild without the flag";
}

TEST_F(TargetStrip, JumpingPastSeveralGoalsRevealsThemAllAtOnce) {
  // Going from 2 straight to 5 passes goals 3 and 5 in one notification, so two arrows appear and
  // glow and pulse skip index 1 to land on index 2, the goal 7.
  model_->CurrentMaxItemIDNumber.SetValue(5);
  EXPECT_EQ(Arrows(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(Glows(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Pulses(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Title(), target::TitleText(2));
}

TEST_F(TargetStrip, ReachingTheLastGoalStopsEveryAnimation) {
  model_->CurrentMaxItemIDNumber.SetValue(9);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(t_->m_Tweenerslist[i]->IsKilled()) << i;
    EXPECT_FALSE(t_->scaleTweenList[i]->IsPlaying()) << i;
  }
  EXPECT_EQ(Title(), target::TitleText(0));
  // Frames later nothing turns or breathes any more.
  Node* glow = t_->targetFxImages[3].Get();
  Node* picture = t_->targetImages[3].Get();
  // Angle and scale are taken after the stop and compared exactly later, since a tween still
  // running would change them within half a second.
  const float angle = glow->localRotationZ;
  const engine::Vec2 scale = picture->localScale;
  host_.Advance(0.5);
  EXPECT_EQ(glow->localRotationZ, angle);
  EXPECT_EQ(picture->localScale, scale);
}

TEST_F(TargetStrip, NumbersShowItemIdsInTheirTableColoursAndTheLastInEntryOne) {
  const int expectIds[] = {3, 5, 7, 9};
  for (size_t i = 0; i < 4; ++i) {
    Node* number = t_->m_targetNumberList[i].Get();
    // The text shows the item id, while the colours are looked up by the item's index in the
    // current level plus one. The last goal takes text colour 1 instead but keeps its own outline
    // entry.
    const int k = model_->GetCurrentIDIndex(expectIds[i]);
    EXPECT_EQ(number->GetComponent<engine::Text>()->text, std::to_string(expectIds[i]));
    EXPECT_EQ(number->GetComponent<engine::Text>()->color, UIViewSystem::GetIDColor(i == 3 ? 1 : k + 1)) << i;
    EXPECT_EQ(number->GetComponent<engine::Text2DOutline>()->color, UIViewSystem::GetIDOutLineColor(k + 1)) << i;
  }
  // Keeps the check on the last goal meaningful: if its own entry had the same colour as entry 1,
  // the loop could not tell the two rules apart.
  EXPECT_NE(UIViewSystem::GetIDColor(model_->GetCurrentIDIndex(9) + 1), UIViewSystem::GetIDColor(1));
}

TEST_F(TargetStrip, GoalPulsesBetweenItsScaleAndTheLargerOneEveryHalfSecond) {
  Node* picture = t_->targetImages[0].Get();
  const float base = picture->localScale.x;
  // One half second grows the picture to 0.27 and the next brings it back, so a full pulse takes
  // one second.
  host_.Advance(0.5);
  EXPECT_NEAR(picture->localScale.x, 0.27f, 1e-3f);
  host_.Advance(0.5);
  EXPECT_NEAR(picture->localScale.x, base, 1e-3f);
  EXPECT_EQ(t_->targetImages[1]->localScale.x, base) << "a paused pulse stays put";
}

TEST_F(TargetStrip, RebuildsOnlyAtAChangeAfterTheFlagIsSet) {
  model_->CurrentMaxItemIDNumber.SetValue(5);
  // The old rows stay allocated until the frame step below, so a new row cannot reuse an old
  // address and comparing pointers is enough to prove a rebuild.
  const std::vector<Node*> before = Rows();
  model_->refreshTarget = true;
  EXPECT_EQ(Rows(), before) << "setting the flag alone changes nothing";
  model_->CurrentMaxItemIDNumber.SetValue(2);
  const std::vector<Node*> after = Rows();
  ASSERT_EQ(after.size(), 4u);
  for (Node* row : after)
    for (Node* old : before) EXPECT_NE(row, old);
  EXPECT_FALSE(model_->refreshTarget);
  EXPECT_EQ(Arrows(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Pulses(), (std::vector<bool>{true, false, false, false}));
  // Four and not eight: the spins of the old rows have left the list.
  EXPECT_EQ(t_->m_Tweenerslist.size(), 4u);
  host_.Step();
  // The counts agree when no child is still waiting for destruction, which holds after the step
  // has flushed the queue.
  EXPECT_EQ(LiveChildren(*t_->targetGenerator).size(), t_->targetGenerator->ChildCount()) << "old rows are gone";
}

TEST_F(TargetStrip, SmallLevelWithoutGoalsShowsAnEmptyStrip) {
  // Target4 is already 0 in the table, so clearing these four leaves no goal at all.
  model_->CurrentItemLevelConfig.Target1 = model_->CurrentItemLevelConfig.Target2 = 0;
  model_->CurrentItemLevelConfig.Target3 = model_->CurrentItemLevelConfig.TargetFinish = 0;
  model_->refreshTarget = true;
  // The id moves from 2 to 1 because the flag alone would not start a rebuild.
  model_->CurrentMaxItemIDNumber.SetValue(1);
  EXPECT_TRUE(t_->TargetNumber.empty());
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Title(), target::TitleText(0));
}

TEST_F(TargetStrip, DestroyingTheStripEndsItsRegistrationAndItsSpins) {
  // Compared relative to this count, as the strip need not be the value's sole listener.
  const size_t callbacks = model_->CurrentMaxItemIDNumber.CallbackCount();
  // A copy, because the strip's own list goes away with its component.
  auto spins = t_->m_Tweenerslist;
  strip_->Destroy();
  engine::Node::FlushDestroyQueue();
  EXPECT_EQ(model_->CurrentMaxItemIDNumber.CallbackCount(), callbacks - 1);
  for (auto& spin : spins) EXPECT_TRUE(spin->IsKilled());
  model_->CurrentMaxItemIDNumber.SetValue(5);  // nobody listens; nothing breaks
}

TEST_F(TargetStrip, StartsByItselfWhenTheNodeFirstBecomesActive) {
  Node* other = CommonLayer().CreateChild("target2");
  other->SetActive(false);
  // The fixture's strip cleared the flag when it was built. It does not take this one, since the
  // id never changes in this test.
  model_->refreshTarget = true;
  target& strip = target::AttachTo(*other);
  host_.Steps(2);
  EXPECT_FALSE(strip.IsActivated());
  other->SetActive(true);
  host_.Steps(2);
  EXPECT_TRUE(strip.IsActivated());
  EXPECT_EQ(LiveChildren(*strip.targetGenerator).size(), 4u);
}

TEST_F(TargetStrip, AnUndoBelowAPassedGoalTakesTheStripBack) {
  // From 5 back to 4, goal 3 stays passed and goal 5 is next again, so three remain. From 9 back
  // to 8, the pulse of the last goal has to start again after the finish had stopped it.
  const struct {
    int from, to;
    std::vector<bool> arrows, glows, pulses, numbers;
    int remaining;
  } cases[] = {
      {5, 4, {true, false, false, false}, {false, true, false, false}, {false, true, false, false},
       {true, true, false, false}, 3},
      {5, 2, {false, false, false, false}, {true, false, false, false}, {true, false, false, false},
       {true, false, false, false}, 4},
      {9, 8, {true, true, true, false}, {false, false, false, true}, {false, false, false, true},
       {true, true, true, true}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " back to " + std::to_string(c.to));
    model_->CurrentMaxItemIDNumber.SetValue(c.from);
    model_->CurrentMaxItemIDNumber.SetValue(c.to);
    EXPECT_EQ(Arrows(), c.arrows);
    EXPECT_EQ(Glows(), c.glows);
    EXPECT_EQ(Pulses(), c.pulses);
    EXPECT_EQ(Numbers(), c.numbers);
    EXPECT_EQ(Title(), target::TitleText(c.remaining));
    EXPECT_EQ(Sprite(1), "item_L1_S1_5");
    // Goal 1 is revealed once goal 0, id 3, is reached. Of the three cases only the return to 2
    // falls below that.
    EXPECT_EQ(Silhouetted(1), c.to < 3) << "goal 1 hides again below goal 0";
    // Back to no goal passed, so that the next case does not inherit arrows from this one. The
    // rows themselves are kept.
    model_->CurrentMaxItemIDNumber.SetValue(2);
  }
}

}  // namespace
