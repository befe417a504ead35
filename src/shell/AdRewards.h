#pragma once
#include "core/AdRewardEvents.h"
#include "core/PlayerRecords.h"

namespace stowlark {

struct DailyAdvert;

// What each advert type grants. Apply() changes the records (player
// slots, the board) and then sends the reward to the open screens through
// AdRewardEvents for their half (hiding the prop popup, animating an
// opened pay box, the win panel's multiplied reward). Screens must not
// change the records of a type again.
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
  static void Apply(const AdReward& reward, int cuePropQuantity);
  // Whether an advert of the type may be watched now (coins: the daily
  // limit).
  static bool IsAvailable(AwardType type);

 private:
  static void AddToSlot(PlayerType type, int amount);
  // False when today's adverts of the offer are used up.
  static bool PayDailyAdvert(const DailyAdvert& offer);
  static void PayBoxUnLocked(int payBoxID);
};

}  // namespace stowlark
