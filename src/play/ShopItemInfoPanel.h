#pragma once
// The prop offer popup of the play screen (layout "shopItemInfoPanel",
// included by the play screen's): an empty prop's row of the prop table,
// bought with coins (ShopSystem::Buy) or got by watching an advert. It
// hides when a prop advert pays out. A sub-panel attached to its node.
#include <string>

#include "core/AwardType.h"
#include "core/PlayerRecords.h"
#include "core/ShopSystem.h"
#include "engine/panels/Panel.h"
#include "engine/panels/Widget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace stowlark {

class PlayerDataSystem;

class shopItemInfoPanel : public engine::Panel {
 public:
  // Shows the popup for `prop`'s row of the prop table (nothing, with an
  // error line, without the table).
  void OfferProp(PlayerType prop);
  // Shows the popup for one prop row: buy with coins or get by an advert.
  void ShopItemInfoInit(const PropConfig& propConfig);
  void HidePopup() { Hide(); }

  // The advert type that sells a prop row: BackProp, RefreshProp, CueProp.
  static AwardType AwardTypeOf(const PropConfig& propConfig);
  // What one row buys, as the popup says it: "1小时免费提示" for hint time,
  // "×1" for props.
  static std::string AmountText(const PropConfig& propConfig);

 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override {
    if (!IsShown()) return false;
    HidePopup();
    return true;
  }

 private:
  void Buy();

  PlayerDataSystem* players_ = nullptr;
  const ShopSystem* shop_ = nullptr;  // null without the prop table
  engine::Widget<engine::Button> darkBG_, btnClose_, btnSure_, btnSureADD_;
  engine::Widget<engine::Image> sureLook_, propImage_;
  engine::Widget<engine::Text> itemName_, propAmount_, propPrices_;
  PropConfig offered_;
};

}  // namespace stowlark
