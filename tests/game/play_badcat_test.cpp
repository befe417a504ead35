// The bad cat on the play screen: the claw run that swaps two tiles, its
// undo step, the generator held back while it runs, and its undo.
#include <map>

#include "core/Stowlark.h"
#include "play/commands/BackPropClickCommand.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using engine::Node;

class PlayBadCatTest : public PlayFixture {};

TEST_F(PlayBadCatTest, TheClawSwapsTwoTilesOfDifferentKindsAndTheUndoSwapsThemBack) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1, 1}}, {BoxState::Unlocked, {2, 2}}});
  panel.BadCatOn();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"MeowSound"});
  EXPECT_EQ(UndoKinds(), std::vector<ClickState>{ClickState::BadCat});
  EXPECT_TRUE(panel.State().catRunning);
  EXPECT_FALSE(Interactable(&panel.GeneratorButton()));
  panel.BadCatOn();  // a second run while one is in progress does nothing
  EXPECT_EQ(UndoKinds().size(), 1u);

  host_.Advance(0.5);  // the claw has taken a tile and carries it
  Node* left = &PartOf(panel, "BadCatClawLeft");
  Node* right = &PartOf(panel, "BadCatClawRight");
  const bool carrying = left->FindChild("itemCarried")->ActiveInHierarchy() ||
                        right->FindChild("itemCarried")->ActiveInHierarchy();
  EXPECT_TRUE(carrying);

  host_.Advance(1.3);  // four claw moves of 0.4 s
  EXPECT_FALSE(panel.State().catRunning);
  // Back home, off the canvas, the claws hide (a wide window shows beyond it).
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
  EXPECT_TRUE(Interactable(&panel.GeneratorButton()));
  auto sorted = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(Kinds(0)), (std::vector<int>{1, 2}));
  EXPECT_EQ(sorted(Kinds(1)), (std::vector<int>{1, 2}));
  ExpectViewsMatchModel();

  stowlark::Stowlark::Interface().SendCommand(stowlark::BackPropClickCommand(panel.Board()));
  host_.Advance(0.5);
  EXPECT_EQ(Kinds(0), (std::vector<int>{1, 1}));
  EXPECT_EQ(Kinds(1), (std::vector<int>{2, 2}));
  ExpectViewsMatchModel();
}

TEST_F(PlayBadCatTest, WithNothingToSwapTheStepIsStillRecordedAndTheGeneratorComesBack) {
  SelectLevel(3, 2);  // a level with the cat
  // One open box: the cat never finds a pair to swap.
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Locked, {}}});
  ASSERT_TRUE(Model().BadCat);
  panel.Generator().operationCount = Model().BadCatIntervals - 1;
  Click("btnLaundryBag", 0.3);  // this generation wakes the cat 0.2 s later
  const auto board = Model().Snapshot();
  EXPECT_EQ(UndoKinds().back(), ClickState::BadCat);
  EXPECT_FALSE(panel.State().catRunning);
  EXPECT_FALSE(Interactable(&panel.GeneratorButton()));
  host_.Advance(2.0);  // the generation's 2 s timer
  EXPECT_TRUE(Interactable(&panel.GeneratorButton()));
  EXPECT_TRUE(stowlark::SameBoard(Model().Snapshot(), board)) << "nothing swapped";
}

TEST_F(PlayBadCatTest, TheGenerationThatCompletesTheIntervalWakesTheCatAfterTwoTenths) {
  SelectLevel(3, 2);  // a level with the cat
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {2}}, {BoxState::Unlocked, {3}}});
  ASSERT_TRUE(Model().BadCat);
  panel.Generator().operationCount = Model().BadCatIntervals - 2;
  Click("btnLaundryBag", 0.2);  // the first press on a restored board is a step too
  EXPECT_EQ(UndoKinds(), std::vector<ClickState>{ClickState::Generate});
  EXPECT_EQ(panel.Generator().operationCount, Model().BadCatIntervals - 1);
  Click("btnLaundryBag", 0.1);
  EXPECT_EQ(UndoKinds().back(), ClickState::Generate);  // not yet
  host_.Advance(0.15);
  EXPECT_EQ(UndoKinds().back(), ClickState::BadCat);
  EXPECT_FALSE(Interactable(&panel.GeneratorButton()));
  host_.Advance(2.0);
  EXPECT_TRUE(Interactable(&panel.GeneratorButton()));
  EXPECT_FALSE(panel.State().catRunning);
  ExpectViewsMatchModel();
}

TEST_F(PlayBadCatTest, TapsDuringTheClawRunLoseNoTileAndTheDoneListFollowsEverySwap) {
  // Generate, then tap two boxes while the claw runs (it starts 0.2 s after
  // the generation and swaps at 0.6 s and 1.0 s).
  const struct {
    double first, second;
  } timings[] = {{0.55, 0.75}, {0.3, 0.65}, {0.65, 1.05}, {0.95, 1.15}};
  SelectLevel(3, 2);  // a level with the cat
  for (uint64_t seed = 1; seed <= 12 && !HasFailure(); ++seed) {
    for (const auto& t : timings) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " taps at " + std::to_string(t.first) + ", " +
                   std::to_string(t.second));
      ResetEngine();
      stowlark::InstallPuzzleSystems();
      stowlark::UIViewSystem::Install();
      SelectLevel(3, 2);
      engine::Random::Seed(seed);
      auto& panel = OpenWith({{BoxState::Unlocked, {1, 1, 1, 1, 1, 1, 1, 2, 2, 2}},
                              {BoxState::Unlocked, {3, 3, 3, 3, 3, 3, 3, 3, 3, 1}},
                              {BoxState::Unlocked, {2}},
                              {BoxState::Locked, {}}});
      ASSERT_TRUE(Model().BadCat);
      Model().BadCatIntervals = 1;
      Click("btnLaundryBag", 0.0);
      std::map<int, int> perKind;
      for (int b = 0; b < 4; ++b)
        for (int k : Kinds(b)) ++perKind[std::abs(k)];
      host_.Advance(t.first);
      TapBox(0, t.second - t.first);
      TapBox(2, 2.0 - t.second);
      EXPECT_FALSE(panel.State().catRunning);
      std::map<int, int> after;
      for (int b = 0; b < 4; ++b)
        for (int k : Kinds(b)) ++after[std::abs(k)];
      EXPECT_EQ(after, perKind);
      std::vector<int> packable;
      for (int b = 0; b < static_cast<int>(Model().TidyBox.size()); ++b)
        if (Model().PackUp(b)) packable.push_back(b);
      auto listed = *Model().CanLevelUpList.Value();
      std::sort(listed.begin(), listed.end());
      EXPECT_EQ(listed, packable);
      EXPECT_EQ(Interactable(&panel.DoneButton()), !packable.empty());
      if (!panel.Selection().Has()) ExpectViewsMatchModel();
    }
  }
}

}  // namespace
}  // namespace playtest
