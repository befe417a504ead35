#pragma once
#include <optional>
#include <string>

namespace stowlark {

class PlayerDataSystem;

// One row of the win reward table, chosen by the small level's AwardProb.
struct WinRewardRow {
  int coinMin = 0;  // coins drawn from [coinMin, coinMax)
  int coinMax = 0;
  int fragments = 0;
  int backProps = 0;     // the prop row, if any: one undo prop...
  int refreshProps = 0;  // ...or one shuffle prop
  std::string propSprite;
  std::string propName;
  std::string multiplierText;
  int advertMultiplier = 0;  // the advert adds the base times this
};

// The amounts of one win, bonuses included.
struct WinReward {
  int coins = 0;
  int fragments = 0;
  int backProps = 0;
  int refreshProps = 0;
  int comboBonus = 0;
  int streakBonus = 0;
  std::string multiplierText;
  int advertMultiplier = 0;
  bool hasRow = false;  // AwardProb named a row of the table
};

// Amounts a win pays into the player slots.
struct WinPayment {
  int coins = 0;
  int fragments = 0;
  int backProps = 0;
  int refreshProps = 0;
  bool operator==(const WinPayment&) const = default;
};

// The win panel's reward rule: the table by AwardProb, the combo and streak
// bonuses, the base payment and the advert's multiplied payment.
class WinRewardTable {
 public:
  // The row for AwardProb 0, 1 or 2; nothing otherwise.
  static std::optional<WinRewardRow> Row(int awardProb);

  static int ComboBonus(int currentCombo) { return currentCombo; }
  static int StreakBonus(int currentStreak) { return currentStreak / 10 + 1; }

  // Draws the coins and adds the bonuses. An AwardProb outside the table
  // reuses the previous win's coins and fragments (0 at the first), adds the
  // bonuses again and gives no prop and no advert multiplier.
  static WinReward Draw(int awardProb, int currentCombo, int currentStreak, const WinReward& previous = {});
  // Draw's reward before its coins are drawn: the same but for the coins of
  // a table row, which hold only the bonuses (what can be shown ahead).
  static WinReward Undrawn(int awardProb, int currentCombo, int currentStreak, const WinReward& previous = {});

  // What the win pays when the panel opens.
  static WinPayment Base(const WinReward& reward);
  // What the advert adds: the base times the multiplier; both prop slots
  // get the multiplied prop amount, whichever prop the row gives.
  static WinPayment AdvertExtra(const WinReward& reward);

  static void Pay(PlayerDataSystem& players, const WinPayment& payment);
  static void PayBase(PlayerDataSystem& players, const WinReward& reward) { Pay(players, Base(reward)); }
  static void PayMultiplied(PlayerDataSystem& players, const WinReward& reward) { Pay(players, AdvertExtra(reward)); }
};

}  // namespace stowlark
