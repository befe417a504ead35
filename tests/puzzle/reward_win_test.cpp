/*
 * Tests the reward for a win, from the draw to the payment into the player's data. A reward is a
 * coin amount drawn from the award's row plus combo and streak bonuses, along with fragments and
 * props fixed by the row. PayBase pays it once, and PayMultiplied adds the advert's extra share on
 * top. Random is seeded explicitly so that draws can be repeated.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "puzzle/WinReward.h"
#include "support/TempDataDir.h"

namespace stowlark {
namespace {

TEST(WinRewardTable, AmountsByAwardProb) {
  struct Case {
    int awardProb;
    int combo;
    int streak;
    int coinMin;  // drawn part, upper bound excluded
    int coinMax;
    int fragments;
    int backProps;
    int refreshProps;
    const char* text;
    int multiplier;
    int bonus;  // combo bonus + streak bonus
  };
  // The multiplier is what the advert adds to the base, so it is one less than the number in the
  // text: 4 more shares make five times.
  const Case cases[] = {
      {0, 3, 25, 80, 100, 1, 0, 0, "双倍奖励", 1, 3 + 3},
      {1, 0, 0, 100, 120, 3, 1, 0, "3倍奖励", 2, 0 + 1},
      {2, 7, 9, 200, 300, 5, 0, 1, "5倍奖励", 4, 7 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awardProb);
    const int bonus = c.bonus;
    bool sawMin = false, sawTop = false;
    // The widest range has 100 values, so 400 seeds hit each about four times on average. The
    // seeds are fixed, so the check that both ends occur gives the same result on every run.
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      engine::Random::Seed(seed);
      const auto r = WinRewardTable::Draw(c.awardProb, c.combo, c.streak);
      ASSERT_GE(r.coins - bonus, c.coinMin);
      ASSERT_LT(r.coins - bonus, c.coinMax);
      sawMin |= r.coins - bonus == c.coinMin;
      sawTop |= r.coins - bonus == c.coinMax - 1;
      EXPECT_EQ(r.fragments, c.fragments);
      EXPECT_EQ(r.backProps, c.backProps);
      EXPECT_EQ(r.refreshProps, c.refreshProps);
      EXPECT_EQ(r.multiplierText, c.text);
      EXPECT_EQ(r.advertMultiplier, c.multiplier);
    }
    EXPECT_TRUE(sawMin && sawTop) << "both ends of the coin range are drawn";
  }
}

TEST(WinRewardTable, Bonuses) {
  // The streak bonus is one plus the full tens: 9 gives 1, 10 gives 2, 99 gives 10. The combo
  // bonus is the combo itself.
  const std::pair<int, int> streaks[] = {{0, 1}, {9, 1}, {10, 2}, {25, 3}, {99, 10}};
  for (auto [streak, bonus] : streaks) EXPECT_EQ(WinRewardTable::StreakBonus(streak), bonus) << streak;
  EXPECT_EQ(WinRewardTable::ComboBonus(4), 4);
}

// Without a row, coins and fragments come from the previous reward and the bonuses are added anew:
// 150 + 2 for the combo + 2 for a streak of 10 = 154. Props and multiplier do not carry over.
TEST(WinRewardTable, AnAwardOutsideTheTableReusesThePreviousAmounts) {
  WinReward previous;
  previous.coins = 150;
  previous.fragments = 3;
  previous.backProps = 1;
  previous.multiplierText = "3倍奖励";
  const auto r = WinRewardTable::Draw(7, 2, 10, previous);
  EXPECT_FALSE(r.hasRow);
  EXPECT_EQ(r.coins, 150 + 2 + 2);
  EXPECT_EQ(r.fragments, 3);
  EXPECT_EQ(r.backProps, 0) << "a prop row is never paid unseen";
  EXPECT_EQ(r.advertMultiplier, 0);
  EXPECT_EQ(WinRewardTable::Draw(-1, 0, 0).coins, 1) << "the first win: nothing but the bonuses";
}

// What the win panel shows ahead of a win: the drawn reward less its coin
// draw, and the random source left as it was (the win draws the same).
TEST(WinRewardTable, TheUndrawnRewardIsTheDrawnOneBeforeItsCoinDraw) {
  WinReward previous;
  previous.coins = 150;
  previous.fragments = 3;
  for (int awardProb : {0, 1, 2, 7}) {
    SCOPED_TRACE(awardProb);
    engine::Random::Seed(5);
    const WinReward ahead = WinRewardTable::Undrawn(awardProb, 3, 12, previous);
    const WinReward drawn = WinRewardTable::Draw(awardProb, 3, 12, previous);
    // Seeding again and drawing without Undrawn must give the same coins; had Undrawn used a
    // random number, the earlier draw would have differed.
    engine::Random::Seed(5);
    EXPECT_EQ(WinRewardTable::Draw(awardProb, 3, 12, previous).coins, drawn.coins) << "no draw was taken ahead";
    const auto row = WinRewardTable::Row(awardProb);
    EXPECT_GE(drawn.coins - ahead.coins, row ? row->coinMin : 0);
    // With no row the bound of 1 forces the difference to be exactly 0, since there is no coin
    // draw to leave out.
    EXPECT_LT(drawn.coins - ahead.coins, row ? row->coinMax : 1);
    EXPECT_EQ(ahead.hasRow, drawn.hasRow);
    EXPECT_EQ(ahead.fragments, drawn.fragments);
    EXPECT_EQ(ahead.backProps, drawn.backProps);
    EXPECT_EQ(ahead.refreshProps, drawn.refreshProps);
    EXPECT_EQ(ahead.comboBonus, drawn.comboBonus);
    EXPECT_EQ(ahead.streakBonus, drawn.streakBonus);
    EXPECT_EQ(ahead.multiplierText, drawn.multiplierText);
    EXPECT_EQ(ahead.advertMultiplier, drawn.advertMultiplier);
  }
}

class WinRewardPayment : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // The Stowlark instance is shared by the whole process, so it is reset before and after each
    // test to keep balances from leaking into others.
    Stowlark::ResetForTests();
  }
  void TearDown() override { Stowlark::ResetForTests(); }
  // Returns differences, not balances, because the cases of one test pay into the same player one
  // after another.
  std::map<PlayerType, int> Gains(const WinReward& reward, bool advert) {
    auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
    std::map<PlayerType, int> before;
    const PlayerType types[] = {PlayerType::Coin, PlayerType::Decoration, PlayerType::BackProp, PlayerType::RefreshProp};
    for (auto t : types) before[t] = players.Value(t);
    WinRewardTable::PayBase(players, reward);
    if (advert) WinRewardTable::PayMultiplied(players, reward);
    std::map<PlayerType, int> gains;
    for (auto t : types) gains[t] = players.Value(t) - before[t];
    return gains;
  }
  // As a member it exists before SetUp and until after TearDown, so both resets happen within its
  // lifetime.
  testsupport::TempDataDir dir_;
};

TEST_F(WinRewardPayment, TheAdvertMakesTwoThreeOrFiveTimesTheBase) {
  engine::Random::Seed(3);
  struct Case {
    int awardProb;
    int times;
    int backTotal;
    int refreshTotal;
  };
  // The advert adds its multiplier to both props, even the one missing from the base. Award 1 ends
  // at 1 + 2 = 3 back props and 0 + 2 = 2 refresh props; award 2 at 0 + 4 = 4 and 1 + 4 = 5. Award
  // 0 gives no props either way.
  const Case cases[] = {{0, 2, 0, 0}, {1, 3, 3, 2}, {2, 5, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awardProb);
    const auto reward = WinRewardTable::Draw(c.awardProb, 3, 25);
    auto base = Gains(reward, false);
    EXPECT_EQ(base[PlayerType::Coin], reward.coins);
    EXPECT_EQ(base[PlayerType::Decoration], reward.fragments);
    auto withAdvert = Gains(reward, true);
    // reward.coins already includes the bonuses, so these are multiplied along with the drawn
    // part.
    EXPECT_EQ(withAdvert[PlayerType::Coin], c.times * reward.coins);
    EXPECT_EQ(withAdvert[PlayerType::Decoration], c.times * reward.fragments);
    EXPECT_EQ(withAdvert[PlayerType::BackProp], c.backTotal);
    EXPECT_EQ(withAdvert[PlayerType::RefreshProp], c.refreshTotal);
  }
}

}  // namespace
}  // namespace stowlark
