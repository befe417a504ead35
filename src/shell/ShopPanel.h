#pragma once
#include "engine/framework/Unregister.h"
#include "engine/panels/Panel.h"
#include "engine/platform/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace stowlark {

class FitmentLevelDataSystem;
class PlayerDataSystem;
class ShopSystem;

// The shop opened from the main menu: one row per activity building still
// locked (unlocked by a rewarded advert), a divider, then one commodity per
// prop of the prop table, bought with coins. A buy button is grey while the
// coins fall short of its price, and a tap on it then says so. The templates live
// outside the rebuilt content, so a rebuild (after an activity advert paid)
// copies live templates and removes only earlier copies.
class ShopPanel : public engine::Panel {
 public:
  static constexpr const char* Gray = "_Gray";
  static constexpr const char* kTooFewCoinsTip = engine::N_("金币不足");
  // Layout units between rows, and the divider's gaps.
  static constexpr float kRowGap = 12.0f;
  static constexpr float kDividerAbove = 40.0f;
  static constexpr float kDividerBelow = 20.0f;

  // Rebuilds the list from the activity records and the prop table.
  void GenerateLayout();

  // A locked activity sold for an advert.
  struct ActivityRow {
    engine::Widget<engine::Node> root;
    engine::Widget<engine::Image> picture;
    engine::Widget<engine::Text> name;
    engine::Widget<engine::Button> buy;
    void Bind(engine::Binder& b);
  };
  // The divider between the activities and the props.
  struct DividerRow {
    engine::Widget<engine::Node> root;
    void Bind(engine::Binder& b) { b.Self(root); }
  };
  // A prop sold for coins.
  struct CommodityRow {
    engine::Widget<engine::Node> root;
    engine::Widget<engine::Image> picture;
    engine::Widget<engine::Text> title, quantity, price;
    engine::Widget<engine::Button> buy;
    engine::Widget<engine::Image> buyLook;
    void Bind(engine::Binder& b);
  };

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
  engine::Widget<engine::Node> propGenerator_, propCommodity_;
  engine::Widget<engine::Button> btnClose_;
  engine::Widget<engine::Text> textShopCoinNumber_;
  engine::Template<ActivityRow> activityTemplate_;
  engine::Template<DividerRow> dividerTemplate_;
  engine::Template<CommodityRow> commodityTemplate_;
  engine::UnregisterList commodityWatchers_;  // dropped at every rebuild
};

}  // namespace stowlark
