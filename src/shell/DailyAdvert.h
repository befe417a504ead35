#pragma once
#include "core/AwardType.h"
#include "core/DailyAdvertLimit.h"
#include "core/PlayerRecords.h"
#include "play/CurrencyType.h"
#include "play/ScreenAnchors.h"

namespace stowlark {

// One of the offers of a few rewarded adverts a day: coins (the get-coin
// panel) or decoration fragments (the get-decoration panel). Each advert
// pays `amount` into `slot` and counts towards the day's limit, wherever it
// was offered; the reward flies to the `counter` anchor. Each offer's
// layout names its widgets its own way (the names scripts use).
struct DailyAdvert {
  const char* panel;  // registered name and layout
  AwardType award;
  PlayerType slot;
  CurrencyType flight;
  Anchor counter;
  int amount;
  DailyAdvertLimit limit;
  struct Names {
    const char* source;    // where the reward flies from
    const char* balance;   // the slot's count
    const char* amount;    // "×N"
    const char* buy;       // the advert button
    const char* buyCount;  // adverts left today
    const char* close;
  } names;

  static const DailyAdvert& Coins();
  static const DailyAdvert& Fragments();
  // The offer an award type pays, or null.
  static const DailyAdvert* Of(AwardType award);
};

}  // namespace stowlark
