// The win panel: reward rows and amounts by AwardProb with the combo and
// streak bonuses, the figures it shows, the double-reward advert and the
// ways on, up to the end panel after the game's last small level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "levelend_fixture.h"
#include "play/EndPanel.h"
#include "play/Target.h"
#include "puzzle/WinReward.h"

namespace levelendtest {
namespace {

// Wins a small level through the fixture and checks what the player is paid, what the panel shows
// and where its buttons lead. Payment happens at the win itself, so the tests snapshot the
// player's slots before Win() and compare the differences afterwards; Reward() gives the amounts
// the panel worked with. The advert is a separate step, driven by sending an AdRewardEvents
// report, and both it and the next-stage button move the player on. The streak slot changes with
// that move and not with the win.
class LevelEndWinTest : public LevelEndFixture {};

// Slot values taken before a win. Brace initialisation follows the member order, so coin,
// decoration, back and refresh must be read in that order.
struct Totals {
  int coin, decoration, back, refresh;
};

TEST_F(LevelEndWinTest, RewardRowsAndPaymentFollowTheTableWithBothBonuses) {
  const struct {
    int awardProb;
    // coinMax is exclusive. With the bonus of 6, the first row accepts 86 to 105 coins.
    int coinMin, coinMax, fragments, back, refresh;
    const char* propSprite;
    const char* propName;
    const char* text;
  } cases[] = {
      {0, 80, 100, 1, 0, 0, nullptr, nullptr, "双倍奖励"},
      {1, 100, 120, 3, 1, 0, "backPropIMG", "撤回", "3倍奖励"},
      {2, 200, 300, 5, 0, 1, "refreshPropIMG", "自动排列", "5倍奖励"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awardProb);
    TearDown();
    SetUp();
    Model().CurrentItemLevelConfig.AwardProb = c.awardProb;
    SetSlot(PlayerType::CurrentCombo, 3);
    SetSlot(PlayerType::CurrentStreak, 25);
    const Totals before{Slot(PlayerType::Coin), Slot(PlayerType::Decoration), Slot(PlayerType::BackProp),
                        Slot(PlayerType::RefreshProp)};
    Win();

    const int bonus = 6;  // combo 3, and 3 for a streak of 25
    // The base amount varies within its range, so the paid difference is measured first and the
    // coin row must then name that same number.
    const int coins = Slot(PlayerType::Coin) - before.coin;
    EXPECT_GE(coins, c.coinMin + bonus);
    EXPECT_LT(coins, c.coinMax + bonus);
    EXPECT_EQ(Slot(PlayerType::Decoration) - before.decoration, c.fragments);
    EXPECT_EQ(Slot(PlayerType::BackProp) - before.back, c.back);
    EXPECT_EQ(Slot(PlayerType::RefreshProp) - before.refresh, c.refresh);

    auto rows = Rows();
    ASSERT_EQ(rows.size(), c.propSprite ? 3u : 2u);
    EXPECT_EQ(rows[0], std::make_tuple(std::string("coinIMG"), std::string("金币"), std::to_string(coins)));
    EXPECT_EQ(rows[1],
              std::make_tuple(std::string("decorationFragments"), std::string("装修碎片"), std::to_string(c.fragments)));
    if (c.propSprite) EXPECT_EQ(rows[2], std::make_tuple(std::string(c.propSprite), std::string(c.propName), std::string("1")));
    EXPECT_EQ(TextOf("textAwardText"), c.text);
    EXPECT_EQ(TextOf("streakAdditionNumber"), "3");
    EXPECT_EQ(TextOf("comboAdditionNumber"), "3");
    EXPECT_EQ(TextOf("winCurrentComboNumber"), "3");
    const auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "winSound"), sounds.end());
    EXPECT_TRUE(Model().TidyBoxStep.Value()->empty()) << "no undo across a win";
  }
}

TEST_F(LevelEndWinTest, StreakFiguresShowTheValuesThePlayerIsAboutToHave) {
  // The streak shown is one above the slot, and the best is the larger of that and the stored
  // best: 2 with a best of 4 shows 3 and 4, while 4 with 4 shows 5 and 5.
  const struct {
    int streak, maxStreak;
    const char* current;
    const char* best;
  } cases[] = {{4, 4, "5", "5"}, {2, 4, "3", "4"}, {0, 0, "1", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.streak);
    TearDown();
    SetUp();
    SetSlot(PlayerType::MaxStreak, c.maxStreak);
    SetSlot(PlayerType::CurrentStreak, c.streak);
    Win();
    EXPECT_EQ(TextOf("winCurrentStreakNumber"), c.current);
    EXPECT_EQ(TextOf("winBestStreakNumber"), c.best);
    EXPECT_EQ(TextOf("showStorageText"), CurrentLevelConfig().LevelName + " 1-3");
    EXPECT_EQ(panel_->Root().Find("**/showStorageImage")->GetComponent<engine::Image>()->sprite,
              Model().CurrentItemLevelConfig.ItemMaxAddress);
  }
}

TEST_F(LevelEndWinTest, TheDoubleAdvertPaysTwoThreeOrFiveTimesAndGoesOn) {
  // The factors cover the win and the advert together. For AwardProb 1 the win pays one back prop
  // and no refresh prop, and the totals of 3 and 2 mean the advert adds two of each.
  const struct {
    int awardProb, times, backTimes, refreshTimes;
  } cases[] = {{0, 2, 0, 0}, {1, 3, 3, 2}, {2, 5, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awardProb);
    TearDown();
    SetUp();
    Model().CurrentItemLevelConfig.AwardProb = c.awardProb;
    const Totals before{Slot(PlayerType::Coin), Slot(PlayerType::Decoration), Slot(PlayerType::BackProp),
                        Slot(PlayerType::RefreshProp)};
    Win();
    // Copied before the advert moves the player on and hides the panel.
    const stowlark::WinReward base = Set().win->Reward();
    Tap("btnDoubleAwardButton");
    ASSERT_EQ(offers_, std::vector<AwardType>{AwardType::WinPanelDouble}) << "the advert route is asked";
    EXPECT_EQ(Slot(PlayerType::Coin) - before.coin, base.coins) << "nothing more before the advert pays";

    // The tap only asked for the advert; this event is what pays and moves on.
    stowlark::AdRewardEvents::Send({AwardType::WinPanelDouble, 0, 0});
    host_.Advance(0.1);
    const int prop = c.awardProb == 0 ? 0 : 1;
    EXPECT_EQ(Slot(PlayerType::Coin) - before.coin, c.times * base.coins);
    EXPECT_EQ(Slot(PlayerType::Decoration) - before.decoration, c.times * base.fragments);
    EXPECT_EQ(Slot(PlayerType::BackProp) - before.back, c.backTimes * prop);
    EXPECT_EQ(Slot(PlayerType::RefreshProp) - before.refresh, c.refreshTimes * prop);
    EXPECT_EQ(Slot(PlayerType::CurrentSmallLevel), 4) << "the advert goes on to the next small level";
    EXPECT_FALSE(Set().win->IsShown());

    // A second report of the same advert finds no win panel to pay.
    const int coins = Slot(PlayerType::Coin);
    stowlark::AdRewardEvents::Send({AwardType::WinPanelDouble, 0, 0});
    EXPECT_EQ(Slot(PlayerType::Coin), coins);
  }
}

// The advert's button lists what it adds; after it the slots have risen by
// the rows shown plus the button's amounts, nothing unshown.
TEST_F(LevelEndWinTest, TheAdvertButtonShowsEveryAmountTheAdvertPays) {
  const struct {
    int awardProb;
    std::vector<std::string> chips;  // the button's pictures, in order
  } cases[] = {
      {0, {"coinIMG", "decorationFragments"}},
      {1, {"coinIMG", "decorationFragments", "backPropIMG", "refreshPropIMG"}},
      {2, {"coinIMG", "decorationFragments", "backPropIMG", "refreshPropIMG"}},
      {7, {}},  // outside the table: the advert adds nothing and lists nothing
  };
  const std::map<std::string, PlayerType> slotOf = {{"coinIMG", PlayerType::Coin},
                                                     {"decorationFragments", PlayerType::Decoration},
                                                     {"backPropIMG", PlayerType::BackProp},
                                                     {"refreshPropIMG", PlayerType::RefreshProp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awardProb);
    TearDown();
    SetUp();
    Model().CurrentItemLevelConfig.AwardProb = c.awardProb;
    SetSlot(PlayerType::CurrentCombo, 3);
    std::map<PlayerType, int> before;
    // Covers all four slots, including those the panel may not mention, so an unshown payment can
    // be noticed at the end.
    for (const auto& [sprite, slot] : slotOf) before[slot] = Slot(slot);
    Win();

    std::map<PlayerType, int> shown;  // the rows, then the button's "+N"
    // Sums by slot, because the same sprite can appear in a row and again on the advert button.
    for (const auto& [sprite, name, number] : Rows()) shown[slotOf.at(sprite)] += std::stoi(number);
    for (const auto& [slot, amount] : shown) EXPECT_EQ(Slot(slot) - before[slot], amount) << "the rows are what was paid";
    std::vector<std::string> chips;
    for (auto& chip : panel_->Root().Find("**/advertAwardGenerator")->Children()) {
      if (chip->IsDestroyQueued() || !chip->ActiveSelf()) continue;
      chips.push_back(chip->FindChild("advertAwardImage")->GetComponent<engine::Image>()->sprite);
      const std::string number = chip->FindChild("advertAwardNumber")->GetComponent<engine::Text>()->text;
      // Amounts are written like "+2": the sign is checked first and the rest parsed as the
      // number.
      ASSERT_EQ(number.substr(0, 1), "+");
      EXPECT_GT(std::stoi(number.substr(1)), 0);
      shown[slotOf.at(chips.back())] += std::stoi(number.substr(1));
    }
    EXPECT_EQ(chips, c.chips);

    stowlark::AdRewardEvents::Send({AwardType::WinPanelDouble, 0, 0});
    host_.Advance(0.1);
    // shown[slot] gives 0 for a slot that neither the rows nor the button listed, so any rise
    // there fails the check.
    for (const auto& [sprite, slot] : slotOf)
      EXPECT_EQ(Slot(slot) - before[slot], shown[slot]) << sprite << ": paid as shown";
  }
}

TEST_F(LevelEndWinTest, NextStageSetsUpTheNextSmallLevelOnTheSameScreen) {
  SetSlot(PlayerType::CurrentStreak, 2);
  Win();
  Tap("btnNextStage", 1.5);
  EXPECT_EQ(Slot(PlayerType::CurrentSmallLevel), 4);
  EXPECT_EQ(Slot(PlayerType::CurrentStreak), 3);
  ASSERT_TRUE(PlayScreenOpen());
  EXPECT_FALSE(Set().win->IsShown());
  // The strip shows the goals of small level 4.
  auto* strip = PartOf(*panel_, "target").GetComponent<stowlark::target>();
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(Model().refreshTarget);
  EXPECT_EQ(strip->TargetNumber, Model().GetTargetNumber());
  EXPECT_EQ(Model().CurrentItemLevelConfig.SmallLevelId, 4);
  EXPECT_FALSE(Model().IsNewLevel.Value()) << "the new board got its opening fill";
  // Guards against an empty board, where the views could match the model trivially.
  int tiles = 0;
  for (auto& box : Model().TidyBox) tiles += static_cast<int>(box->Items().size());
  EXPECT_GT(tiles, 0);
  ExpectViewsMatchModel();

  // The next win shows fresh rows and pays again.
  const int coins = Slot(PlayerType::Coin);
  Win();
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Slot(PlayerType::Coin) - coins, Set().win->Reward().coins);
}

TEST_F(LevelEndWinTest, SmallLevelTenClosesTheScreenAndMovesToTheNextLevel) {
  SelectLevel(1, 10);
  SetSlot(PlayerType::CurrentStreak, 5);
  Win();
  Tap("btnNextStage", 0.1);
  EXPECT_FALSE(PlayScreenOpen());
  EXPECT_EQ(Slot(PlayerType::CurrentLevel), 2);
  EXPECT_EQ(Slot(PlayerType::CurrentSmallLevel), 1);
  // The small level goes to 11 before it is set back to 1 in the next level, and each of the two
  // changes adds one to the streak: 5 becomes 7.
  EXPECT_EQ(Slot(PlayerType::CurrentStreak), 7) << "11 and then 1";
  EXPECT_EQ(engine::PanelService::Instance().Get<stowlark::EndPanel>(), nullptr);
}

// Leaving for the menu also counts the win: the small level goes from 3 to 4 though no new board
// is played.
TEST_F(LevelEndWinTest, BackToMainAdvancesAndCloses) {
  Win();
  Tap("btnBackMain", 0.1);
  EXPECT_FALSE(PlayScreenOpen());
  EXPECT_EQ(Slot(PlayerType::CurrentSmallLevel), 4);
}

TEST_F(LevelEndWinTest, OnlyTheGamesLastSmallLevelEndsInTheEndPanelAndThereNothingMovesOn) {
  const int last = stowlark::Stowlark::Interface().GetSystem<stowlark::LevelSystem>().LevelCount();
  // Small level 10 ends the game only in the last level, so the streak stays at 4 there. From 9
  // the player moves to 10 and the streak becomes 5, which is why one expected small level serves
  // all three cases.
  const struct {
    const char* name;
    int small;
    const char* button;
    bool ends;
    int streakAfter;  // from 4
  } cases[] = {
      {"the last, next", 10, "btnNextStage", true, 4},
      {"the last, back to the menu", 10, "btnBackMain", true, 4},
      {"the one before the last, next", 9, "btnNextStage", false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SelectLevel(last, c.small);
    SetSlot(PlayerType::CurrentStreak, 4);
    Win();
    EXPECT_EQ(Set().win->EndsGame(), c.ends);
    const stowlark::BoxList board = Model().Snapshot();
    Tap(c.button, 0.1);
    EXPECT_EQ(PlayScreenOpen(), !c.ends);
    EXPECT_EQ(engine::PanelService::Instance().Get<stowlark::EndPanel>() != nullptr, c.ends);
    EXPECT_EQ(Slot(PlayerType::CurrentLevel), last);
    EXPECT_EQ(Slot(PlayerType::CurrentSmallLevel), 10);
    EXPECT_EQ(Slot(PlayerType::CurrentStreak), c.streakAfter);
    if (c.ends) EXPECT_TRUE(stowlark::SameBoard(Model().TidyBox, board)) << "the won board stays";
  }
}

TEST_F(LevelEndWinTest, AnAwardOutsideTheTableReusesTheAmountsAndTheAdvertAddsNothing) {
  Win();
  const stowlark::WinReward first = Set().win->Reward();
  Tap("btnNextStage", 1.5);
  // Must follow the move: setting up small level 4 loads a new config, which would replace an
  // earlier value.
  Model().CurrentItemLevelConfig.AwardProb = 7;
  SetSlot(PlayerType::CurrentCombo, 0);
  // The streak bonus of 1 expected below relies on a streak under 10, so that precondition is
  // checked here.
  ASSERT_LT(Slot(PlayerType::CurrentStreak), 10);
  const int coins = Slot(PlayerType::Coin), backs = Slot(PlayerType::BackProp);
  Win();
  const stowlark::WinReward second = Set().win->Reward();
  ASSERT_EQ(Slot(PlayerType::CurrentCombo), 1) << "the winning press";
  // first.coins already includes the first win's own bonuses, and the new ones go on top: 90 would
  // become 92.
  EXPECT_EQ(second.coins, first.coins + 2) << "the first amount and this win's bonuses: 1 for the combo, 1 for the streak";
  EXPECT_EQ(second.fragments, first.fragments);
  EXPECT_EQ(Rows().size(), 2u) << "no prop row";
  EXPECT_EQ(Slot(PlayerType::Coin) - coins, second.coins);
  stowlark::AdRewardEvents::Send({AwardType::WinPanelDouble, 0, 0});
  EXPECT_EQ(Slot(PlayerType::Coin) - coins, second.coins) << "no multiplier";
  EXPECT_EQ(Slot(PlayerType::BackProp), backs);
}

}  // namespace
}  // namespace levelendtest
