// A stuck board: the game-over panel, and the reset confirmation that
// restarts the small level losing the streak or paying 200 coins for it.
#include <gtest/gtest.h>

#include "engine/ui/Material.h"
#include "levelend_fixture.h"

namespace levelendtest {
namespace {

// Drives the game-over panel and the reset confirmation by pressing their buttons over a board
// that has no move left. The tests put coins and streak into the player's slots, call OpenStuck to
// reach the finished state, and then send button presses through Press, which also runs the clock
// on. Results are read back from the slots, the model and the shown state of the panels, so a
// press that wrongly restarts the board shows up in Model().IsFinish().
class LevelEndResetTest : public LevelEndFixture {
 protected:
  // Three open boxes full of unlike tiles: nothing fits, nothing packs.
  void OpenStuck() {
    // Ten tiles alternating between 1 and 2, so no two neighbours in a box are alike; the five
    // boxes share this same content.
    const std::vector<int> mixed = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
    OpenWith({{BoxState::Unlocked, mixed},
              {BoxState::Unlocked, mixed},
              {BoxState::Unlocked, mixed},
              {BoxState::Unlocked, mixed},
              {BoxState::Unlocked, mixed}});
    ASSERT_TRUE(Model().IsFinish());
  }
  // Invokes onClick directly instead of sending a pointer event, so interactable has to be checked
  // here for a disabled button to ignore the press. The clock advances either way.
  void Press(Node& node, double thenSec = 0.3) {
    auto& button = ButtonOf(node);
    if (button.interactable) button.onClick.Invoke();
    host_.Advance(thenSec);
  }
  // Returns -1 when the button has no material, so an expected 0 means a material that is present
  // and not greyed.
  float Gray() {
    auto* image = PartOf(*Set().reset, "btnKeepStreak").GetComponent<engine::Image>();
    return image->material ? image->material->GetFloat("_Gray", -1) : -1;
  }
};

TEST_F(LevelEndResetTest, AStuckBoardShowsGameOverWhoseCloseButtonsLeaveTheBoard) {
  OpenStuck();
  EXPECT_TRUE(Set().gameOver->IsShown());
  for (const char* name : {"btnUseProp", "clcikOverCloseTips"}) {
    Set().gameOver->Show();
    // Drops the sounds collected so far, leaving only those of the press below.
    Sounds();
    Press(PartOf(*Set().gameOver, name));
    EXPECT_FALSE(Set().gameOver->IsShown());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"clickSound"});
    EXPECT_TRUE(Model().IsFinish()) << "the board stays for a prop";
  }
}

TEST_F(LevelEndResetTest, ThePriceIsComparedWithTheCoinsAndEitherWayRestartsTheSmallLevel) {
  // Coins are compared with 200, and an equal amount is enough: 200 coins leave the button active
  // and end at 0, while 150 turn the text to the other colour and grey the button.
  const struct {
    int coins;
    bool keep;  // press keep-streak rather than reset
    const char* text;
    const char* color;
    float gray;
    bool keepTakesTaps;
    int coinsAfter, streakAfter;
  } cases[] = {
      {150, false, "200/150", "#f44d2c", 1.0f, false, 150, 0},
      {150, true, "200/150", "#f44d2c", 1.0f, false, 150, 6},  // grey: the tap does nothing
      {300, true, "200/300", "#5b862f", 0.0f, true, 100, 6},
      {300, false, "200/300", "#5b862f", 0.0f, true, 300, 0},
      {200, true, "200/200", "#5b862f", 0.0f, true, 0, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.keep ? " keep" : " reset"));
    // The cases share one test body, so the fixture is rebuilt by hand to keep coins and streak of
    // one case out of the next.
    TearDown();
    SetUp();
    SetSlot(PlayerType::Coin, c.coins);
    SetSlot(PlayerType::MaxStreak, 9);
    SetSlot(PlayerType::CurrentStreak, 6);
    OpenStuck();
    const int small = Slot(PlayerType::CurrentSmallLevel);
    Press(PartOf(*Set().gameOver, "btnGameOverReset"));
    auto& reset = *Set().reset;
    ASSERT_TRUE(reset.IsShown());
    EXPECT_EQ(TextOf("coinNumberText"), c.text);
    EXPECT_EQ(TextOf("bestStreakNumber"), "9");
    EXPECT_EQ(TextOf("currentStreakNumber"), "6");
    EXPECT_EQ(PartOf(reset, "coinNumberText").GetComponent<engine::Text>()->color, stowlark::UIViewSystem::GetColor(c.color));
    EXPECT_EQ(Gray(), c.gray);
    EXPECT_EQ(PartOf(reset, "btnKeepStreak").GetComponent<engine::Button>()->interactable, c.keepTakesTaps);

    Press(PartOf(reset, c.keep ? "btnKeepStreak" : "btnReset"), 1.5);
    EXPECT_EQ(Slot(PlayerType::Coin), c.coinsAfter);
    EXPECT_EQ(Slot(PlayerType::CurrentStreak), c.streakAfter);
    // Reset restarts whatever the coins; keeping the streak needs the active button. With 150
    // coins and keep pressed this is false, so the confirmation must still be showing.
    const bool restarted = !c.keep || c.keepTakesTaps;
    EXPECT_EQ(reset.IsShown(), !restarted);
    if (!restarted) continue;
    EXPECT_FALSE(Set().gameOver->IsShown());
    EXPECT_EQ(Slot(PlayerType::CurrentSmallLevel), small) << "the same small level";
    EXPECT_FALSE(Model().IsFinish()) << "a new board";
    EXPECT_FALSE(panel_->State().gameOverShown);
    ExpectViewsMatchModel();
  }
}

// The popup that asked hides while the confirmation shows (its card would
// peek around this one) and comes back when the player closes it.
TEST_F(LevelEndResetTest, TheConfirmationReplacesThePopupThatAskedUntilItIsClosed) {
  OpenStuck();
  enum class Way { CloseButton, Background, BackKey };
  const struct {
    const char* from;
    Way way;
  } cases[] = {
      {"game over", Way::CloseButton}, {"game over", Way::Background}, {"game over", Way::BackKey},
      {"pause", Way::CloseButton},     {"pause", Way::Background},     {"pause", Way::BackKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + std::to_string(int(c.way)));
    const bool pause = std::string(c.from) == "pause";
    engine::Panel* from = pause ? static_cast<engine::Panel*>(Set().pause) : Set().gameOver;
    from->Show();
    Press(pause ? PartOf(*Set().pause, "restGameButton") : PartOf(*Set().gameOver, "btnGameOverReset"));
    ASSERT_TRUE(Set().reset->IsShown());
    EXPECT_FALSE(from->IsShown());
    if (c.way == Way::BackKey) {
      EXPECT_TRUE(engine::PanelService::Instance().HandleBack());
      host_.Advance(0.3);
    } else {
      Press(PartOf(*Set().reset, c.way == Way::CloseButton ? "clcikResetCloseTips" : "ResetConfirmPaneldarkBG"));
    }
    EXPECT_FALSE(Set().reset->IsShown());
    EXPECT_TRUE(from->IsShown());
    EXPECT_TRUE(Model().IsFinish()) << "nothing restarted";
    // Hides the popup again so that the next case starts with only its own.
    from->Hide();
  }
  // A restart leaves neither.
  Set().pause->Show();
  Press(PartOf(*Set().pause, "restGameButton"));
  Press(PartOf(*Set().reset, "btnReset"), 1.5);
  EXPECT_FALSE(Set().reset->IsShown());
  EXPECT_FALSE(Set().pause->IsShown());
  EXPECT_FALSE(Set().gameOver->IsShown());
}

TEST_F(LevelEndResetTest, KeepingTheStreakGreysOnlyItsOwnButton) {
  SetSlot(PlayerType::Coin, 10);
  OpenStuck();
  Press(PartOf(*Set().gameOver, "btnGameOverReset"));
  auto* keep = PartOf(*Set().reset, "btnKeepStreak").GetComponent<engine::Image>();
  auto* other = PartOf(*Set().reset, "btnReset").GetComponent<engine::Image>();
  ASSERT_NE(keep->material, nullptr);
  // A shared material would carry the grey value to both buttons, so the two must differ.
  EXPECT_NE(keep->material, other->material);
  EXPECT_EQ(other->material ? other->material->GetFloat("_Gray", 0) : 0.0f, 0.0f);
}

}  // namespace
}  // namespace levelendtest
