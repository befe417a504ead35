/*
 * Builds the shop's scrolling list by hand: rows are copied from templates and placed by a y that
 * starts at 0 and falls as the list grows. GenerateLayout stacks the activities, the divider and
 * the commodity container, then sizes the content to fit. It runs once when the panel is set up
 * and again after an activity advert has paid. Coin changes do not rebuild it, since watchers on
 * the coin value update the counter and the buttons' grey.
 */
#include "shell/ShopPanel.h"

#include <memory>
#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/ShopSystem.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Material.h"
#include "engine/ui/Node.h"
#include "play/ScreenAnchors.h"
#include "play/UIViewSystem.h"
#include "shell/PopUpTip.h"
#include "engine/platform/Language.h"
#include "engine/ui/Translation.h"

namespace stowlark {

using engine::Node;

namespace {

// A shown row's root placed with its top at layout y.
void PlaceAt(Node& row, float y) { row.anchoredPosition = {0, y}; }

// Whatever is neither BackProp nor RefreshProp, CueCard included, flies as a CueProp.
CurrencyType FlightOf(int propID) {
  switch (static_cast<PlayerType>(propID)) {
    case PlayerType::BackProp: return CurrencyType::BackProp;
    case PlayerType::RefreshProp: return CurrencyType::RefreshProp;
    default: return CurrencyType::CueProp;
  }
}

// A CueCard's quantity is divided by 60 and shown as whole minutes: 1800 reads as 30, and 90 as 1,
// because the division drops the rest. Other props show the plain count.
std::string QuantityText(const PropConfig& row) {
  if (static_cast<PlayerType>(row.PropID) == PlayerType::CueCard)
    return engine::Fmt(engine::TrN("提示 {0} 分钟", "提示 {0} 分钟", uint64_t(row.PropQuantity / 60)),
                       {std::to_string(row.PropQuantity / 60)});
  return "×" + std::to_string(row.PropQuantity);
}

}  // namespace

void ShopPanel::ActivityRow::Bind(engine::Binder& b) {
  b.Self(root);
  b(picture, "activityBuildingCommodityImage");
  b(name, "activityName");
  b(buy, "btnShopActivityBuy");
}

void ShopPanel::CommodityRow::Bind(engine::Binder& b) {
  b.Self(root);
  b(picture, "propImage");
  b(title, "propTitle");
  b(quantity, "propQuantity");
  b(price, "priceNumber");
  b(buy, "btnPurchase");
  b(buyLook, "btnPurchase");
}

void ShopPanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  m_ShopSystem = &arch.GetSystem<ShopSystem>();
  m_PlayerDataSystem = &arch.GetSystem<PlayerDataSystem>();
  // This system may be absent; the pointer then stays null and AddActivityRows adds nothing.
  m_FitmentLevelDataSystem = arch.HasSystem<FitmentLevelDataSystem>() ? &arch.GetSystem<FitmentLevelDataSystem>() : nullptr;
  Bind(propGenerator_, "propGenerator");
  Bind(propCommodity_, "propCommodity");
  Bind(activityTemplate_, "activityPropExample");
  Bind(dividerTemplate_, "pagingFrame");
  Bind(commodityTemplate_, "propCommodityExample");
  Bind(btnClose_, "btnClose");
  Bind(textShopCoinNumber_, "textShopCoinNumber");
  if (!MissingBindings().empty()) return;
  OnClick(btnClose_, [this] { Close(); });
  UnregisterWhenDestroyed(m_PlayerDataSystem->Price(PlayerType::Coin).RegisterWithInitValue(
      [this](const int& coins) { textShopCoinNumber_->text = engine::Language::Number(coins); }));
  // An activity unlocked by an advert leaves the list at once.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::ActivityBuilding, [this](const AdReward&) {
    // A closing panel is left as it is, since its list is about to go.
    if (!IsClosing()) GenerateLayout();
  }));
  GenerateLayout();
}

// With two activity rows 100 high and a divider 30 high, y goes to -224 after the rows, -264 above
// the divider and -314 below it. The commodities start at -314, and the content is 314 plus their
// height.
void ShopPanel::GenerateLayout() {
  Node& content = propGenerator_.GetNode();
  Node& commodities = propCommodity_.GetNode();
  // The commodity container is itself a child of the content and is bound once, so it must outlast
  // the rebuild; AddCommodities empties it instead.
  for (auto& child : content.Children())
    if (child.get() != &commodities) child->Destroy();
  float y = 0;
  AddActivityRows(y);
  y -= kDividerAbove;
  DividerRow divider = dividerTemplate_.Make(content);
  PlaceAt(*divider.root, y);
  y -= divider.root->sizeDelta.y + kDividerBelow;
  commodities.anchoredPosition = {0, y};
  AddCommodities();
  const float rows = static_cast<float>(m_ShopSystem->PropConfigRows.size());
  // Taken from the template's height, so it matches the placed rows only while the copies keep
  // that height.
  const float commodityHeight = rows * (commodityTemplate_.Prototype().sizeDelta.y + kRowGap);
  commodities.sizeDelta.y = commodityHeight;
  content.sizeDelta.y = -y + commodityHeight;
}

void ShopPanel::AddActivityRows(float& y) {
  if (!m_FitmentLevelDataSystem) return;
  for (const auto& activity : m_FitmentLevelDataSystem->FitmentActivityConfig) {
    auto* record = m_FitmentLevelDataSystem->Activity(activity.FitmentActivityLevelID);
    // An activity gets no row when it has no record or when this flag is true.
    if (!record || record->FitmentActivityLocked.Value()) continue;
    ActivityRow row = activityTemplate_.Make(propGenerator_.GetNode());
    PlaceAt(*row.root, y);
    UIViewSystem::Instance().SetSprite(*row.picture, activity.ActivityPropAddress);
    engine::SetTranslatedText(*row.name, activity.ActivityPropName);
    const int id = activity.FitmentActivityLevelID;
    OnClick(row.buy, [id] { AdvertRouting::Offer(AwardType::ActivityBuilding, id, 0); });
    y -= row.root->sizeDelta.y + kRowGap;
  }
}

void ShopPanel::AddCommodities() {
  Node& commodities = propCommodity_.GetNode();
  commodities.DestroyAllChildren();
  // The old watchers hold the materials of the removed rows; without this they would pile up with
  // each rebuild.
  commodityWatchers_.UnRegisterAll();
  float y = 0;
  for (const PropConfig& prop : m_ShopSystem->PropConfigRows) {
    CommodityRow row = commodityTemplate_.Make(commodities);
    PlaceAt(*row.root, y);
    y -= row.root->sizeDelta.y + kRowGap;
    engine::SetTranslatedText(*row.title, prop.PropName);
    row.quantity->text = QuantityText(prop);
    UIViewSystem::Instance().SetSprite(*row.picture, prop.PropAddress);
    row.price->text = std::to_string(prop.PropPrice);
    // Each button greys on its own material.
    auto& look = *row.buyLook;
    // The copy keeps the look's own material settings, and setting _Gray on it leaves the other
    // rows alone.
    auto material = std::make_shared<engine::Material>(look.material ? *look.material : engine::Material());
    look.material = material;
    auto& coin = m_PlayerDataSystem->Price(PlayerType::Coin);
    // Grey while the coins fall short; the tap still comes, to say so.
    commodityWatchers_.Add(coin.RegisterWithInitValue([material, price = prop.PropPrice](const int& coins) {
      // At a price of 300, 299 coins give 1 (grey) and 300 give 0.
      material->SetFloat(Gray, coins >= price ? 0.0f : 1.0f);
    }));
    engine::Widget<engine::Image> picture = row.picture;
    // The prop and picture are captured by value because the tap comes long after this loop's
    // variables are gone.
    OnClick(row.buy, [this, prop, picture] {
      if (!m_ShopSystem->Buy(static_cast<PlayerType>(prop.PropID), *m_PlayerDataSystem)) {
        PopUpTip::Show(engine::Tr(kTooFewCoinsTip));
        return;
      }
      engine::AudioService::Instance().PlaySound("coinSound");
      // The bought prop flies to the menu's coin counter when it is there.
      Node* target = UIViewSystem::Instance().Anchors().Find(Anchor::CoinCounter);
      // Without a counter on screen only the flight is skipped; the purchase already stands.
      if (target) UIViewSystem::Instance().PropPlayAnimation(picture.GetNode(), *target, FlightOf(prop.PropID));
    });
  }
}

}  // namespace stowlark
