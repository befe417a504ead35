// Box taps on the play screen: selecting a run, moving it, cancelling, the
// tap guard, the tiles that do not fit and face-down tiles turned up.
#include <random>

#include "engine/platform/GameClock.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using engine::Node;

// Each tap or click here takes the seconds to let pass afterwards, so a short wait checks a state
// in mid-animation and a longer one the settled board. Sounds() hands over only what has played
// since it was last read, while UndoKinds() keeps growing.
class PlayBoxInputTest : public PlayFixture {};

TEST_F(PlayBoxInputTest, ASelectedRunLiftsAndPulsesAndMovesOntoAnEmptyBox) {
  // Tiles are listed bottom to top and a run is the equal kinds on top: here the three 1s at
  // indices 1 to 3, with the 2 staying behind.
  auto& panel = OpenWith({{BoxState::Unlocked, {2, 1, 1, 1}}, {BoxState::Unlocked, {}}, {BoxState::Unlocked, {2}}});
  const float restY = Tiles(0)[3]->WorldPosition().y;
  TapBox(0, 0.2);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"itemSelect"});
  ASSERT_TRUE(panel.Selection().Has());
  EXPECT_EQ(panel.Selection().Tiles().size(), 3u);
  EXPECT_NEAR(Tiles(0)[3]->WorldPosition().y, restY + 30.0f, 0.5f);
  EXPECT_EQ(panel.Selection().Pulses(), 3);
  EXPECT_NEAR(Tiles(0)[0]->WorldPosition().y, panel.Board().Slot(0, 0)->WorldPosition().y, 0.5f);

  // With no wait, the model must already hold the finished move while the tiles are still in
  // flight.
  TapBox(1, 0.0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"itemMove"});
  EXPECT_EQ(Kinds(0), (std::vector<int>{2}));
  EXPECT_EQ(Kinds(1), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(UndoKinds(), std::vector<ClickState>{ClickState::Move});
  EXPECT_FALSE(panel.Selection().Has());
  EXPECT_FALSE(Interactable(&BoxButton(2)));  // the flight has the boxes
  // Three tiles take 0.1, 0.18 and 0.26 s; then every box takes taps again.
  host_.Advance(0.28);
  EXPECT_TRUE(Interactable(&BoxButton(2)));
  ExpectViewsMatchModel();
}

TEST_F(PlayBoxInputTest, AFullOrMismatchedTargetOrTheSameBoxCancelsAndTheRunSettles) {
  const struct {
    const char* label;
    int target;
  } cases[] = {{"same box", 0}, {"other kind on top", 1}, {"full", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each target fails for one reason: box 1 has room but a 2 on top, while box 2 ends in a
    // matching 1 but already holds ten tiles.
    auto& panel = OpenWith({{BoxState::Unlocked, {1, 1}},
                            {BoxState::Unlocked, {2}},
                            {BoxState::Unlocked, {1, 1, 1, 1, 1, 1, 1, 1, 2, 1}}});
    TapBox(0, 0.2);
    TapBox(c.target, 0.1);
    EXPECT_TRUE(panel.Selection().Has());  // still settling
    host_.Advance(0.15);
    EXPECT_FALSE(panel.Selection().Has());
    // Cancelling plays the select sound again, not the move sound, and leaves no undo step.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"itemSelect", "itemSelect"}));
    EXPECT_TRUE(UndoKinds().empty());
    EXPECT_EQ(Kinds(0), (std::vector<int>{1, 1}));
    ExpectViewsMatchModel();
    EXPECT_FLOAT_EQ(Tiles(0)[1]->localScale.x, 1.0f);
    // Each case needs a fresh fixture; ending on SetUp() leaves one for the TearDown() that gtest
    // runs after the test.
    TearDown();
    SetUp();
  }
}

TEST_F(PlayBoxInputTest, ASecondTapWithinTheGuardIsDropped) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {}}});
  TapBox(0, 0.1);
  // This tap comes 0.1 s after the first and is swallowed; the other tests wait 0.2 s between taps
  // to get past the guard.
  TapBox(1, 0.2);
  EXPECT_TRUE(panel.Selection().Has());
  EXPECT_EQ(Kinds(0), (std::vector<int>{1}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"itemSelect"});
}

TEST_F(PlayBoxInputTest, TilesThatDoNotFitSettleBackIntoTheSourceBox) {
  // Box 1 holds eight of ten tiles, so two of the four 1s move over and two go back on top of the
  // 3.
  OpenWith({{BoxState::Unlocked, {3, 1, 1, 1, 1}}, {BoxState::Unlocked, {2, 2, 2, 2, 2, 2, 2, 1}}});
  TapBox(0, 0.2);
  TapBox(1, 0.0);
  EXPECT_EQ(Kinds(0), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(Kinds(1).size(), 10u);
  host_.Advance(0.5);
  ExpectViewsMatchModel();
}

TEST_F(PlayBoxInputTest, MovingTheRunAwayTurnsUpTheFaceDownTilesBelowIt) {
  // A negative kind lies face down. Both -2 tiles turn up once the 1 has left, not just the upper
  // one.
  OpenWith({{BoxState::Unlocked, {3, -2, -2, 1}}, {BoxState::Unlocked, {}}});
  TapBox(0, 0.2);
  TapBox(1, 0.5);
  EXPECT_EQ(Kinds(0), (std::vector<int>{3, 2, 2}));
  ExpectViewsMatchModel();
}

TEST_F(PlayBoxInputTest, ABoxTopedByAFaceDownTileMakesAnEmptySelection) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1, -2}}, {BoxState::Unlocked, {}}});
  TapBox(0, 0.2);
  // Has() tells that a box is selected, not that tiles are lifted, so code that uses the selection
  // must cope with an empty list.
  ASSERT_TRUE(panel.Selection().Has());
  EXPECT_TRUE(panel.Selection().Tiles().empty());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"itemSelect"});
}

TEST_F(PlayBoxInputTest, AGenerationCancelsTheSelection) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {}}, {BoxState::Unlocked, {}}});
  Click("btnLaundryBag", 0.5);
  // The first press on a restored board is the player's: it can be undone.
  EXPECT_EQ(UndoKinds(), std::vector<ClickState>{ClickState::Generate});
  TapBox(0, 0.2);
  ASSERT_TRUE(panel.Selection().Has());
  Click("btnLaundryBag", 0.5);
  EXPECT_FALSE(panel.Selection().Has());
  EXPECT_EQ(UndoKinds(), (std::vector<ClickState>{ClickState::Generate, ClickState::Generate}));
  ExpectViewsMatchModel();
}

TEST_F(PlayBoxInputTest, ARebuildOfTheScreenDropsAHeldSelection) {
  auto& panel = OpenWith({{BoxState::Unlocked, {1}}, {BoxState::Unlocked, {2}}});
  TapBox(0, 0.2);
  ASSERT_TRUE(panel.Selection().Has());
  panel.Init();
  host_.Advance(1.0);
  EXPECT_FALSE(panel.Selection().Has());
  // The model keeps its own pointer to the selected box, which has to be cleared along with the
  // panel's selection.
  EXPECT_EQ(Model().onClickTidyBox, nullptr);
  TapBox(1, 0.3);  // a new selection, not a move of the old one
  EXPECT_EQ(panel.Selection().Box(), 1);
  EXPECT_TRUE(UndoKinds().empty());
  EXPECT_EQ(Kinds(0), (std::vector<int>{1}));
}

TEST_F(PlayBoxInputTest, TheFirstGenerationOnAResumedBoardCancelsTheSelectionAndTheViewsKeepUp) {
  auto& panel = OpenWith({{BoxState::Unlocked, {2, 1, 1, 1}}, {BoxState::Unlocked, {3, 3}}, {BoxState::Unlocked, {}}});
  TapBox(0, 0.2);
  ASSERT_EQ(panel.Selection().Tiles().size(), 3u);
  Click("btnLaundryBag", 1.0);
  EXPECT_FALSE(panel.Selection().Has());
  ExpectViewsMatchModel();
  // Taken after the generation, which may itself add tiles, so that any later difference comes
  // from the two taps.
  const std::vector<int> before0 = Kinds(0), before2 = Kinds(2);
  TapBox(2, 0.2);  // a new selection, not a move of the old run
  EXPECT_EQ(panel.Selection().Box(), 2);
  TapBox(2, 1.0);
  EXPECT_EQ(Kinds(0), before0);
  EXPECT_EQ(Kinds(2), before2);
  ExpectViewsMatchModel();

  // The fixed seed repeats the same taps on every run.
  std::mt19937 pick(5);
  std::string taps;
  for (int tap = 0; tap < 40 && !HasFailure(); ++tap) {
    const int box = static_cast<int>(pick() % 4);  // 3: the generator
    const double thenSec = pick() % 2 ? 0.2 : 1.0;
    // An entry such as "3/0.2" is a generator press checked after 0.2 s.
    taps += " " + std::to_string(box) + "/" + std::to_string(thenSec).substr(0, 3);
    if (box == 3) Click("btnLaundryBag", thenSec);
    else TapBox(box, thenSec);
    // This has to hold even in mid-animation, before the extra second below lets things settle.
    EXPECT_EQ(panel.Board().Mismatch(Model(), false, nullptr), "") << taps;
    host_.Advance(1.0);
    // A held run is lifted off its slots, so the views are compared only when nothing is selected.
    if (!panel.Selection().Has()) ExpectViewsMatchModel();
    // The view check does not print the taps itself, so they are added here before the loop stops.
    if (HasFailure()) ADD_FAILURE() << taps;
  }
}

}  // namespace
}  // namespace playtest
