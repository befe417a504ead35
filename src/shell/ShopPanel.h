#pragma once
#include "engine/framework/Unregister.h"
#include "engine/panels/Panel.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

class FitmentLevelDataSystem;
class PlayerDataSystem;
class ShopSystem;

// The shop opened from the main menu: one row per activity building still
// locked (unlocked by a rewarded advert), a divider, then one commodity per
// prop of the prop table, bought with coins. A buy button is grey and takes
// no taps while the coins fall short of its price. The templates live
// outside the rebuilt content, so a rebuild (after an activity advert paid)
// copies live templates and removes only earlier copies.
class ShopPanel : public engine::Panel {
 public:
  static constexpr const char* CheckADTips = "chekADTips";
  static constexpr const char* Gray = "_Gray";
  // Layout units between rows, and the divider's gaps.
  static constexpr float kRowGap = 12.0f;
  static constexpr float kDividerAbove = 40.0f;
  static constexpr float kDividerBelow = 20.0f;

  // Rebuilds the list from the activity records and the prop table.
  void GenerateLayout();

  engine::NodeRef propGenerator, activityPropExample, pagingFrame, propCommodity, propCommodityExample, btnClose;
  engine::NodeRef textShopCoinNumber;

 protected:
  void OnInit(engine::PanelData* data) override;
  // The back key closes it (as its close button does), back to the menu.
  bool OnBack() override {
    Close();
    return true;
  }

 private:
  void AddActivityRows(float& y);
  void AddCommodities();

  ShopSystem* m_ShopSystem = nullptr;
  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  FitmentLevelDataSystem* m_FitmentLevelDataSystem = nullptr;
  engine::UnregisterList commodityWatchers_;  // dropped at every rebuild
};

}  // namespace stowlark
