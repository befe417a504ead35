/*
 * Works out what a won small level pays and adds it to the player's slots. Draw picks a table row
 * by AwardProb and combines its drawn coins with the combo and streak bonuses. Base and
 * AdvertExtra turn that reward into payments, and Pay books a payment. The functions keep no
 * state, so the caller passes in the previous reward.
 */
#include "puzzle/WinReward.h"

#include "core/PlayerDataSystem.h"
#include "engine/platform/Random.h"
#include "engine/platform/Language.h"

namespace stowlark {
namespace {

// Skips zero amounts so that a slot which gains nothing is not touched.
void Add(PlayerDataSystem& players, PlayerType type, int amount) {
  if (amount == 0) return;
  players.Add(type, amount);
}

}  // namespace

// The multiplier text names the total after the advert, which is advertMultiplier plus the base
// already paid: 4 more on top of 1 makes the 5 in the last row.
std::optional<WinRewardRow> WinRewardTable::Row(int awardProb) {
  switch (awardProb) {
    case 0:
      return WinRewardRow{80, 100, 1, 0, 0, "", "", engine::N_("双倍奖励"), 1};
    case 1:
      return WinRewardRow{100, 120, 3, 1, 0, "backPropIMG", engine::N_("撤回"), engine::N_("3倍奖励"), 2};
    case 2:
      return WinRewardRow{200, 300, 5, 0, 1, "refreshPropIMG", engine::N_("自动排列"), engine::N_("5倍奖励"), 4};
    default:
      return std::nullopt;
  }
}

WinReward WinRewardTable::Undrawn(int awardProb, int currentCombo, int currentStreak, const WinReward& previous) {
  WinReward reward;
  reward.comboBonus = ComboBonus(currentCombo);
  reward.streakBonus = StreakBonus(currentStreak);
  if (auto row = Row(awardProb)) {
    reward.hasRow = true;
    reward.fragments = row->fragments;
    // The prop amounts belong to this win only, so a prop row of an earlier
    // win is never paid again unseen.
    reward.backProps = row->backProps;
    reward.refreshProps = row->refreshProps;
    reward.multiplierText = row->multiplierText;
    reward.advertMultiplier = row->advertMultiplier;
  } else {
    reward.coins = previous.coins;
    reward.fragments = previous.fragments;
    reward.multiplierText = previous.multiplierText;
  }
  // Adds to what is there: 0 for a table row, the previous coins otherwise. Combo 7 and streak 25
  // give 7 + 3 = 10.
  reward.coins += reward.comboBonus + reward.streakBonus;
  return reward;
}

WinReward WinRewardTable::Draw(int awardProb, int currentCombo, int currentStreak, const WinReward& previous) {
  WinReward reward = Undrawn(awardProb, currentCombo, currentStreak, previous);
  // The upper end is exclusive, so row 0 draws 80 to 99; with a bonus of 10 the win pays 90 to 109
  // coins.
  if (auto row = Row(awardProb)) reward.coins += engine::Random::Range(row->coinMin, row->coinMax);
  return reward;
}

WinPayment WinRewardTable::Base(const WinReward& reward) {
  return {reward.coins, reward.fragments, reward.backProps, reward.refreshProps};
}

// For row 1 with 110 coins, the multiplier 2 gives 220 coins, 6 fragments and 2 of each prop.
// Without a row the multiplier is 0 and so is the whole payment.
WinPayment WinRewardTable::AdvertExtra(const WinReward& reward) {
  const int m = reward.advertMultiplier;
  const int prop = m * (reward.backProps + reward.refreshProps);
  return {m * reward.coins, m * reward.fragments, prop, prop};
}

void WinRewardTable::Pay(PlayerDataSystem& players, const WinPayment& payment) {
  Add(players, PlayerType::Coin, payment.coins);
  Add(players, PlayerType::Decoration, payment.fragments);
  Add(players, PlayerType::BackProp, payment.backProps);
  Add(players, PlayerType::RefreshProp, payment.refreshProps);
}

}  // namespace stowlark
