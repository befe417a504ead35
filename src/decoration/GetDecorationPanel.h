#pragma once
#include <string>

#include "engine/framework/BindableProperty.h"
#include "engine/panels/Panel.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

class PlayerDataSystem;

// Gives decoration fragments for rewarded adverts, at most five a day, by
// the same calendar-day rule as the get-coin panel (DailyAdvertLimit). The
// advert reward (shell) adds the fragments and counts the day's advert; this
// panel shows the count, turns its button inert at five and flies the
// fragments from DecorationAcquistionTips to the main menu's counter.
class GetDecorationPanel : public engine::Panel {
 public:
  bool StepsAsideForPopups() const override { return true; }

  static constexpr const char* CheckADTips = "chekADTips";
  static constexpr const char* LAST_PURCHASEDecoration_DATE_KEY = "LastPurchaseDecorationDate";
  static constexpr const char* PURCHASEDecoration_COUNT_KEY = "PurchaseDecorationCount";
  static constexpr int MAX_DAILY_PURCHASESDecoration = 5;

  // Starts the day's count again on a later day (or when never started).
  static void CheckDailyDecorationReset();
  // The adverts watched today (the stored count, despite the name).
  static int GetRemainingPurchasesDecoration();

  int m_DecorationNumber = 10;
  engine::BindableProperty<int> CurrentBuyNumber{0};
  engine::NodeRef decorationRect, decorationTarget;
  engine::NodeRef DecorationAcquistionTips, textGetDecorationNumber, btnGetDecorationBuy, textBuyDecorationNumber,
      textBuyDecorationNumberTips, btnGetDecorationClose;

 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  void OnBuyNumberChanged(int n);
  void OnRewarded();
  void SetBuyUsable(bool usable);
};

}  // namespace stowlark
