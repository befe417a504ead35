/*
 * Defines the two daily advert offers, coins and decoration fragments, and finds the one for an
 * award type. AdRewards takes the slot, the amount and the day's limit from the entry it gets.
 */
#include "shell/DailyAdvert.h"

namespace stowlark {

const DailyAdvert& DailyAdvert::Coins() {
  // Built on the first call and shared afterwards. The values are matched by position, so they
  // must follow the order of the struct's members.
  static const DailyAdvert offer{"GetCoinPanel",
                                 AwardType::GetCoin,
                                 PlayerType::Coin,
                                 CurrencyType::Coin,
                                 Anchor::CoinCounter,
                                 200,
                                 DailyAdvertLimit::Coins(),
                                 {"coinAcquistionTips", "textCoinNumber", "textBuyCoinNumber", "btnGetCoinBuy",
                                  "textBuyNumber", "btnGetCoinClose"}};
  return offer;
}

const DailyAdvert& DailyAdvert::Fragments() {
  static const DailyAdvert offer{"GetDecorationPanel",
                                 AwardType::GetDecoration,
                                 PlayerType::Decoration,
                                 CurrencyType::Decoration,
                                 Anchor::FragmentCounter,
                                 kGetDecorationFragments,
                                 DailyAdvertLimit::Decoration(),
                                 {"DecorationAcquistionTips", "textGetDecorationNumber", "textBuyDecorationNumberTips",
                                  "btnGetDecorationBuy", "textBuyDecorationNumber", "btnGetDecorationClose"}};
  return offer;
}

// Null means the type has no daily limit, and AdRewards::IsAvailable then allows it.
// AdRewards::Pay dereferences the result for GetCoin and GetDecoration, so both must keep an
// entry.
const DailyAdvert* DailyAdvert::Of(AwardType award) {
  if (award == AwardType::GetCoin) return &Coins();
  if (award == AwardType::GetDecoration) return &Fragments();
  return nullptr;
}

}  // namespace stowlark
