#pragma once
#include <string>

#include "core/AwardType.h"
#include "engine/framework/Unregister.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace stowlark {

// Asks the player before an advert starts, when the preference
// "chekADTips" is 1 (the default). Its switch turns these questions off
// (0) or on (1) again. The panel stays open after the advert starts (an
// advert closed early may be tried again) and closes once its advert paid.
// A card popup under it that steps aside for popups (the get-coin panel)
// hides while it shows.
class SmallTipsPanel : public engine::Panel {
 public:
  static constexpr const char* CheckADTips = "chekADTips";

  // Binds the watch button to one offer. `fitmentLevelID` is passed on for
  // ActivityBuilding and PayBoxUnLocked, `payBoxID` for PayBoxUnLocked;
  // other types get 0.
  void ADManagerPlay(AwardType awardType, int fitmentLevelID, int payBoxID);


 private:
  engine::Widget<engine::Button> smallTipsdarkBG_, btnTipsAdd_, clickSmallTipsClose_;
  engine::Widget<engine::Toggle> toggleCheckNoTips_;
  engine::UnregisterList offerPaid_;
  std::string steppedAside_;  // the panel hidden under the question

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnOpen(engine::PanelData* data) override;
  void OnHide() override;
};

}  // namespace stowlark
