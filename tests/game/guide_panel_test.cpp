// The tutorial's panel on its own: lines typing in, the pointing phase that
// lifts a target onto the common layer, the taps that end a step, skipping
// and the last step, and the main menu's first step for new players only.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/PlayerDataSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/StoragePlaySystem.h"
#include "tutorial/TutorialLayer.h"
#include "tutorial/GuidePanel.h"
#include "tutorial/GuideSystem.h"
#include "shell/MainPanel.h"
#include "view_fixture.h"

namespace {

using engine::Node;
using engine::PanelService;
using testsupport::Part;
using stowlark::GuidePanel;
using stowlark::GuideSystem;
using stowlark::PlayerDataSystem;

// A guide panel opened above a small home screen on the common layer, with a new player stored in
// the preferences. The cases start a step with GuideInit, tap through its lines with ReadAllLines,
// and then look at where target_ hangs, what the step number says and which buttons wrote their
// names into clicks_. The guide may close itself, so guide_ is valid only while the panel service
// still holds the panel.
class Guide : public gametest::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    GuideSystem::Install();
    engine::Preferences::SetInt("IsNewPlayer", 1);
    // A stand-in screen below the guide: a target button among siblings.
    home_ = CommonLayer().CreateChild("home");
    home_->StretchToParent();
    for (const char* name : {"before", "target", "after"}) {
      Node* n = home_->CreateChild(name);
      n->sizeDelta = {200, 100};
      // The three buttons share one place and size, so sibling order alone decides which lies in
      // front. That makes the index the target returns to matter, not just its parent.
      n->anchoredPosition = {0, -300};
      n->AddComponent<engine::Image>();
      n->AddComponent<engine::Button>().onClick.AddListener([this, name] { clicks_.push_back(name); });
    }
    target_ = home_->FindChild("target");
    guide_ = PanelService::Instance().Open<GuidePanel>(nullptr, engine::Layer::Common);
    host_.Step();
  }

  std::string Line() const { return Part(*guide_, "textDialogue")->GetComponent<engine::Text>()->text; }
  int StepNumber() { return System<GuideSystem>().GuideStepNumber.Value(); }
  // Taps the frame through every line of the step, once the box has popped in.
  void ReadAllLines() {
    // Waits for the dialogue box to finish popping in before tapping its frame, then gives one tap
    // per line: the first tap of a two-line step brings up line two, the second ends the lines.
    host_.Advance(GuidePanel::duration);
    // The count is taken before the loop since guide_ may be gone after a tap. For the same reason
    // the loop asks the service for the panel before each further tap.
    const size_t lines = guide_->LineCount();  // the last step's panel goes with its last line
    for (size_t i = 0; i < lines && PanelService::Instance().Get<GuidePanel>(); ++i) Tap(*Part(*guide_, "dialogueFrameIMG"));
  }

  Node* home_ = nullptr;
  Node* target_ = nullptr;
  GuidePanel* guide_ = nullptr;
  std::vector<std::string> clicks_;
};

// Follows one line through its typing second: partly shown after 0.5 s, complete after 1.05 s.
TEST_F(Guide, LinesTypeInOverASecondWithTheTypingVoiceAndATapShowsTheNextAtOnce) {
  // Empties the list of sounds played so far, so that a typing sound found later must come from
  // this step.
  engine::AudioService::Instance().TakePlayedSounds();
  guide_->GuideInit(1, target_);
  const auto& lines = System<GuideSystem>().Lines(1);
  // Stops the case here if the step has one line, because lines[1] is read further down.
  ASSERT_GE(lines.size(), 2u);
  host_.Advance(0.5);
  const std::string half = Line();
  EXPECT_FALSE(half.empty());
  EXPECT_NE(half, lines[0]) << "still typing";
  host_.Advance(0.55);
  EXPECT_EQ(Line(), lines[0]);
  const auto sounds = engine::AudioService::Instance().TakePlayedSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "typingSound"), sounds.end());

  // The dark layer has faded to 0.8 and the box popped to full size.
  EXPECT_NEAR(Part(*guide_, "guidePanelDarkBG")->GetComponent<engine::Image>()->Alpha(), 0.8f, 1e-5f);
  EXPECT_NEAR(Part(*guide_, "guideDialogue")->localScale.x, 1.0f, 1e-4f);

  Tap(*Part(*guide_, "dialogueFrameIMG"));  // the second line starts from nothing
  host_.Advance(1.0);
  EXPECT_EQ(Line(), lines[1]);
  // The index already points past the line on show: with the second line typed out it is 2, not 1.
  EXPECT_EQ(guide_->LineIndex(), 2u);
}

TEST_F(Guide, PointingPhaseLiftsTheTargetAndATapEndsTheStepPuttingItBack) {
  // Index and position are noted before the lift, which changes the target's parent. The position
  // must survive the lift, and the index must come back when the step ends.
  const size_t index = target_->SiblingIndex();
  const engine::Vec2 where = target_->WorldPosition();
  guide_->GuideInit(1, target_);
  ReadAllLines();
  EXPECT_EQ(target_->Parent(), &CommonLayer()) << "lifted to the common layer";
  EXPECT_EQ(CommonLayer().Children().back().get(), target_) << "above the guide";
  EXPECT_NEAR(target_->WorldPosition().x, where.x, 1e-3f);
  EXPECT_NEAR(target_->WorldPosition().y, where.y, 1e-3f);
  EXPECT_FALSE(Part(*guide_, "guideDialogue")->ActiveSelf());
  ASSERT_TRUE(Part(*guide_, "arrows")->ActiveSelf());
  const engine::Rect r = target_->WorldRect();
  // The arrow hangs above the target's top edge, which is r.y + r.h because y grows upwards.
  EXPECT_NEAR(Part(*guide_, "arrows")->WorldPosition().y, r.y + r.h + GuidePanel::kArrowLift, 2.0f);
  EXPECT_EQ(StepNumber(), 0) << "a step that a tap ends counts when tapped";
  // This is the far point of the pulse, so the scale can be compared with its peak value.
  host_.Advance(0.8);
  EXPECT_NEAR(target_->localScale.x, GuidePanel::kPulseScale, 1e-3f) << "pulses to 1.1 in 0.8 s";
  EXPECT_LT(Part(*guide_, "arrows")->WorldPosition().y, r.y + r.h + GuidePanel::kArrowLift - 10) << "the arrow bobs";

  // One tap does two jobs: it runs the button's own listener and ends the step, which returns the
  // target to its old parent, index and scale.
  Tap(*target_);
  EXPECT_EQ(clicks_, std::vector<std::string>{"target"}) << "the tap reaches the target's own action";
  EXPECT_EQ(target_->Parent(), home_);
  EXPECT_EQ(target_->SiblingIndex(), index);
  EXPECT_EQ(target_->localScale.x, 1.0f);
  EXPECT_FALSE(guide_->IsShown());
  EXPECT_FALSE(guide_->IsGuiding());
  EXPECT_EQ(StepNumber(), 1);
  Tap(*target_);  // the step's handler is gone
  EXPECT_EQ(StepNumber(), 1);
  // Just the number of clicks is compared, not the name: back under home, the target shares its
  // spot with the sibling in front of it.
  EXPECT_EQ(clicks_.size(), 2u);
}

// Step 2 differs from step 1 in both respects: its number is set when the pointing begins, and a
// tap on the target leaves it lifted. It takes an explicit call to end it, which must not change
// the number again.
TEST_F(Guide, StepsThatATapDoesNotEndCountAsSoonAsThePointingStarts) {
  guide_->GuideInit(2, target_);
  ReadAllLines();
  EXPECT_EQ(StepNumber(), 2);
  EXPECT_TRUE(guide_->IsLifted());
  Tap(*target_);
  EXPECT_TRUE(guide_->IsGuiding()) << "step 2 goes on after taps";
  EXPECT_EQ(target_->Parent(), &CommonLayer());
  guide_->OnTargetButtonClicked();  // as the play screen ends it
  EXPECT_EQ(target_->Parent(), home_);
  EXPECT_EQ(StepNumber(), 2);
}

TEST_F(Guide, GuideInitWithoutATargetKeepsItAndSetsTheStepAtOnce) {
  guide_->GuideInit(7, target_);
  ReadAllLines();
  // The target is sent home before step 8 begins, so finding it there at the end shows that step 8
  // did not lift it.
  guide_->BackTarget();
  EXPECT_EQ(target_->Parent(), home_);
  guide_->GuideInit(8);
  // Checked before a line has been read: this step counts from the moment it is started. The
  // earlier target is remembered although none is passed.
  EXPECT_EQ(StepNumber(), 8);
  EXPECT_EQ(guide_->Target(), target_);
  ReadAllLines();
  EXPECT_EQ(target_->Parent(), home_) << "step 8 lifts nothing";
  EXPECT_TRUE(guide_->IsShown()) << "its dark layer stays for the box walk";
}

TEST_F(Guide, SkippingDuringAStepPutsTheLiftedTargetBackAndEndsTheTutorialForGood) {
  const size_t index = target_->SiblingIndex();
  guide_->GuideInit(2, target_);
  ReadAllLines();
  // Halfway into the 0.8 s pulse the target is off its normal scale, so the later check for
  // exactly 1 shows that skipping restores it.
  host_.Advance(0.4);
  ASSERT_TRUE(guide_->IsLifted());
  Tap(*Part(*guide_, "btnSkip"));
  Node* skip = Part(*guide_, "SkipGuidePanel");
  ASSERT_TRUE(skip->ActiveSelf());
  Node* hint = skip->Find("**/clcikCloseTips");
  host_.Advance(0.5);
  EXPECT_NEAR(hint->localScale.x, 1.05f, 1e-3f) << "the hint pulses";
  // Cancelling closes the question and nothing else; the player still counts as new and the step
  // can go on.
  Tap(*skip->Find("**/btnSkipCancel"));
  EXPECT_FALSE(skip->ActiveSelf());
  EXPECT_TRUE(System<PlayerDataSystem>().IsNewPlayer.Value());

  Tap(*Part(*guide_, "btnSkip"));
  Tap(*skip->Find("**/btnSkipSure"));
  // The panel leaves the service with the next frame, so the step must run before the lookup.
  host_.Step();
  EXPECT_EQ(PanelService::Instance().Get<GuidePanel>(), nullptr);
  EXPECT_EQ(target_->Parent(), home_);
  EXPECT_EQ(target_->SiblingIndex(), index);
  EXPECT_EQ(target_->localScale.x, 1.0f);
  // A pulse that outlived the panel would change the scale again during this second.
  host_.Advance(1.0);
  EXPECT_EQ(target_->localScale.x, 1.0f) << "no pulse left running";
  EXPECT_FALSE(System<PlayerDataSystem>().IsNewPlayer.Value());
  EXPECT_EQ(engine::Preferences::GetInt("IsNewPlayer"), 0) << "stored";
}

// A target already lifted onto the common layer keeps the home it had
// before: a step that goes on with it must not take the common layer for
// its home, or closing the guide leaves the button on the wrong screen.
TEST_F(Guide, ATargetLiftedAgainGoesBackToItsOwnScreenWhenTheGuideCloses) {
  const struct {
    const char* name;
    std::function<void(GuidePanel&, Node*)> goOn;
  } cases[] = {
      {"the next step keeping the target", [](GuidePanel& g, Node*) { g.GuideInit(3); }},
      {"the next step naming the same target", [](GuidePanel& g, Node* t) { g.GuideInit(3, t); }},
      {"pointing at it again", [](GuidePanel& g, Node* t) { g.ShowTarget(t); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew in each case, so that every round compares with the order it started from.
    const size_t index = target_->SiblingIndex();
    guide_->GuideInit(2, target_);
    ReadAllLines();
    ASSERT_TRUE(guide_->IsLifted());
    ASSERT_EQ(target_->Parent(), &CommonLayer());
    // The target hangs on the common layer at this moment. Recording its current parent as home
    // now would make the later close put it back there instead of under home_.
    c.goOn(*guide_, target_);
    ReadAllLines();
    ASSERT_EQ(target_->Parent(), &CommonLayer());
    guide_->CloseGuide();
    host_.Step();
    EXPECT_EQ(target_->Parent(), home_);
    EXPECT_EQ(target_->SiblingIndex(), index);
    // A fresh guide for the next case.
    engine::Preferences::SetInt("IsNewPlayer", 1);
    // Sets the live property as well as the stored preference, so the next round starts with a new
    // player whatever closing the guide did to either.
    System<PlayerDataSystem>().IsNewPlayer.SetValue(true);
    // The old panel has been closed, so guide_ must be pointed at the new one before the loop goes
    // on.
    guide_ = PanelService::Instance().Open<GuidePanel>(nullptr, engine::Layer::Common);
    host_.Step();
  }
}

// Reading the last line of step 9 closes the panel and ends the tutorial. From then on guide_ must
// not be used, so the result is read from the service, the player data and the target.
TEST_F(Guide, TheLastStepClosesWithItsLinesWithoutPointing) {
  guide_->GuideInit(9);
  ReadAllLines();
  host_.Step();
  EXPECT_EQ(PanelService::Instance().Get<GuidePanel>(), nullptr);
  EXPECT_FALSE(System<PlayerDataSystem>().IsNewPlayer.Value());
  EXPECT_EQ(target_->Parent(), home_);
}

// The second press takes back the question opened by the first: Back toggles the skip panel rather
// than leaving the guide.
TEST_F(Guide, TheBackKeyAsksWhetherToSkip) {
  guide_->GuideInit(1, target_);
  EXPECT_TRUE(engine::Stage::Back());
  EXPECT_TRUE(Part(*guide_, "SkipGuidePanel")->ActiveSelf());
  EXPECT_TRUE(engine::Stage::Back());
  EXPECT_FALSE(Part(*guide_, "SkipGuidePanel")->ActiveSelf());
}

// The main menu's first step runs only for a new player on a board the
// tutorial can deal itself (small level 1-1, nothing dealt yet).
class GuideStart : public gametest::ViewFixture {};

// Each row after the first breaks one of the three conditions: new player, level 1-1, nothing
// dealt.
TEST_F(GuideStart, OnlyANewPlayerOnAFreshFirstBoardGetsStepOne) {
  const struct {
    const char* name;
    bool newPlayer;
    int smallLevel;
    bool dealt;
    bool guide;
  } cases[] = {
      {"fresh new player", true, 1, false, true},
      {"returning player", false, 1, false, false},
      {"new player on 1-2", true, 2, false, false},
      {"new player on a dealt 1-1", true, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row starts from a reset engine, so the systems, the views and the tutorial layer have
    // to be installed again before the menu opens.
    ResetEngine();
    stowlark::InstallPuzzleSystems();
    stowlark::UIViewSystem::Install();
    stowlark::RegisterTutorialLayer();
    engine::Preferences::SetInt("IsNewPlayer", c.newPlayer ? 1 : 0);
    auto& players = System<PlayerDataSystem>();
    players.Price(stowlark::PlayerType::CurrentSmallLevel).SetValueWithoutEvent(c.smallLevel);
    auto& model = System<stowlark::StoragePlaySystem>();
    model.IsNewLevel.SetValue(!c.dealt);
    // A single tile in the first box is enough to make the board count as dealt.
    if (c.dealt) model.TidyBox[0]->Items().push_back(model.CurrentLevelTidyItems.front().TileCopy());
    stowlark::MainPanel* menu = stowlark::MainPanel::Open();
    host_.Step();
    GuidePanel* guide = PanelService::Instance().Get<GuidePanel>();
    // The panel may be missing altogether, so the pointer is tested before IsShown; a missing
    // guide and a hidden one count the same.
    EXPECT_EQ(guide && guide->IsShown(), c.guide);
    if (c.guide && guide) {
      EXPECT_EQ(guide->GuideID(), 1);
      EXPECT_EQ(guide->Target(), Part(*menu, "btnStart"));
    }
    // Beyond showing no guide, the menu has to clear the flag: a new player on 1-2 starts with it
    // true and must end with it false.
    EXPECT_EQ(players.IsNewPlayer.Value(), c.guide) << "a tutorial that cannot run is over";
  }
}

}  // namespace
