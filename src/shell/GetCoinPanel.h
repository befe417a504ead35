#pragma once
#include <string>

#include "engine/framework/BindableProperty.h"
#include "engine/panels/Panel.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

class PlayerDataSystem;

// Sells coins for rewarded adverts, at most five times per calendar day
// (local time, engine::LocalClock). The counter lives in the preferences
// and starts again on the first opening of a later day. The advert reward
// (AdRewards) adds m_CoinNumber coins, raises CurrentBuyNumber and plays
// the coin flight from coinRect to coinTarget.
class GetCoinPanel : public engine::Panel {
 public:
  bool StepsAsideForPopups() const override { return true; }

  static constexpr const char* CheckADTips = "chekADTips";
  static constexpr const char* LAST_PURCHASE_DATE_KEY = "LastPurchaseDate";
  static constexpr const char* PURCHASE_COUNT_KEY = "PurchaseCount";
  static constexpr int MAX_DAILY_PURCHASES = 5;

  // Starts the day's count again when the stored day is missing, not a
  // day, or earlier than today (a later day, after the clock went back,
  // is kept). Returns whether it did.
  static bool ResetDailyCountIfNewDay();
  // Whether another coin advert may be watched today (the advert manager
  // refuses a coin advert beyond the limit, e.g. from a tips panel left
  // open).
  static bool CanBuyToday();
  // "可购买次数:{left}/5" for n adverts watched.
  static std::string BuyNumberText(int n);

  int m_CoinNumber = 200;
  engine::BindableProperty<int> CurrentBuyNumber{0};
  engine::NodeRef coinRect;
  engine::NodeRef coinTarget;
  engine::NodeRef coinAcquistionTips, coinIcon, textCoinNumber, btnGetCoinBuy, textBuyNumber, textBuyCoinNumber,
      btnGetCoinClose, CoinParent;

 protected:
  void OnInit(engine::PanelData* data) override;
  // The back key closes it (as its close button does), back to the menu.
  bool OnBack() override {
    Close();
    return true;
  }

 private:
  void OnBuyNumberChanged(int n);

  PlayerDataSystem* m_PlayerDataSystem = nullptr;
};

}  // namespace stowlark
