#pragma once
#include <optional>

#include "core/AdRewardEvents.h"
#include "core/PlayerRecords.h"

namespace stowlark {

struct DailyAdvert;

// What each advert type grants. Pay() changes the records (player
// slots, the board); Show() then hands the reward to the open screens
// (through AdRewardEvents) for their half: hiding the prop popup,
// animating an opened pay box, the win panel's multiplied reward, the
// flights to the counters. Screens must not change the records of a type
// again.
//
//   GetCoin           Coin += 200 and the day's coin count +1
//   GetDecoration     Decoration += 10 and the day's fragment count +1
//                     (both DailyAdvert offers: counted wherever the advert
//                     was offered; a sixth of a day grants nothing; the
//                     offer's open panel flies the reward)
//   BackProp          BackProp += 1
//   RefreshProp       RefreshProp += 1
//   CueProp           CueCard += cuePropQuantity seconds (86000)
//   PayBoxUnLocked    box payBoxID becomes PayUnlocked, the next box, when
//                     PayLocked, PayToUnLocked; the board is saved
//   ActivityBuilding  screen half only until the activity records exist
//   WinPanelDouble    screen half only: the win panel pays its multiple
//   FitmentWinDouble  the set or activity the offer recorded
//                     (FitmentLevelDataSystem::OfferWinDouble) is marked
//                     collected, then its advert reward is paid
//                     (FitmentLevelDataSystem::kWinDoubleReward, the same
//                     the card's label shows); the screen half gets
//                     its ID in fitmentLevelID. Nothing when no offer
//                     waits or its reward was collected.
//   PushForMore       nothing
// Main thread only.
class AdRewards {
 public:
  // Pay() and then Show() at once.
  static void Apply(const AdReward& reward, int cuePropQuantity);
  // Changes the records; the reward for the screens, or none when nothing
  // was paid (a day's limit reached, a stale offer).
  static std::optional<AdReward> Pay(const AdReward& reward, int cuePropQuantity);
  // The screens' half of a paid reward.
  static void Show(const AdReward& paid);
  // Whether an advert of the type may be watched now (coins: the daily
  // limit).
  static bool IsAvailable(AwardType type);

 private:
  static void AddToSlot(PlayerType type, int amount);
  // False when today's adverts of the offer are used up.
  static bool PayDailyAdvert(const DailyAdvert& offer);
  // False when the box is no closed pay box of the board.
  static bool PayBoxUnLocked(int payBoxID);
};

}  // namespace stowlark
