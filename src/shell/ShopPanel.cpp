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
#include "engine/panels/PanelService.h"
#include "engine/ui/Material.h"
#include "engine/ui/WidgetAccess.h"
#include "play/UIViewSystem.h"

namespace stowlark {

using engine::Node;

namespace {

void SetSprite(Node* node, const std::string& sprite) {
  if (auto* image = engine::ComponentIn<engine::Image>(node)) UIViewSystem::Instance().SetSprite(*image, sprite);
}

// A shown copy of `example` under `parent`, its top at layout y.
Node* CopyAt(const engine::NodeRef& example, Node& parent, float y) {
  Node* copy = example->Clone(&parent);
  copy->SetActive(true);
  copy->anchoredPosition = {0, y};
  return copy;
}

// The main menu's coin counter the bought props fly to; null while closed.
Node* MenuCoinCounter() {
  Node* menu = engine::PanelService::Instance().Find("MainPanel");
  return menu ? menu->Find("**/textCoinNumber") : nullptr;
}

CurrencyType FlightOf(int propID) {
  switch (static_cast<PlayerType>(propID)) {
    case PlayerType::BackProp: return CurrencyType::BackProp;
    case PlayerType::RefreshProp: return CurrencyType::RefreshProp;
    default: return CurrencyType::CueProp;
  }
}

std::string QuantityText(const PropConfig& row) {
  if (static_cast<PlayerType>(row.PropID) == PlayerType::CueCard)
    return "提示 " + std::to_string(row.PropQuantity / 60) + " 分钟";
  return "×" + std::to_string(row.PropQuantity);
}

}  // namespace

void ShopPanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  m_ShopSystem = &arch.GetSystem<ShopSystem>();
  m_PlayerDataSystem = &arch.GetSystem<PlayerDataSystem>();
  m_FitmentLevelDataSystem = arch.HasSystem<FitmentLevelDataSystem>() ? &arch.GetSystem<FitmentLevelDataSystem>() : nullptr;
  Bind(propGenerator, "propGenerator");
  Bind(activityPropExample, "activityPropExample");
  Bind(pagingFrame, "pagingFrame");
  Bind(propCommodity, "propCommodity");
  Bind(propCommodityExample, "propCommodityExample");
  Bind(btnClose, "btnClose");
  Bind(textShopCoinNumber, "textShopCoinNumber");
  OnClick(btnClose.Get(), [this] { Close(); });
  for (const engine::NodeRef* example : {&pagingFrame, &propCommodityExample, &activityPropExample})
    if (Node* node = example->Get()) node->SetActive(false);
  UnregisterWhenDestroyed(m_PlayerDataSystem->Price(PlayerType::Coin).RegisterWithInitValue(
      [this](const int& coins) { engine::SetText(textShopCoinNumber.Get(), std::to_string(coins)); }));
  // An activity unlocked by an advert leaves the list at once.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::ActivityBuilding, [this](const AdReward&) {
    if (!IsClosing()) GenerateLayout();
  }));
  GenerateLayout();
}

void ShopPanel::GenerateLayout() {
  Node* content = propGenerator.Get();
  Node* commodities = propCommodity.Get();
  if (!content || !commodities || !activityPropExample || !pagingFrame || !propCommodityExample) return;
  for (auto& child : content->Children())
    if (child.get() != commodities) child->Destroy();
  float y = 0;
  AddActivityRows(y);
  y -= kDividerAbove;
  CopyAt(pagingFrame, *content, y);
  y -= pagingFrame->sizeDelta.y + kDividerBelow;
  commodities->anchoredPosition = {0, y};
  AddCommodities();
  const float rows = static_cast<float>(m_ShopSystem->PropConfigRows.size());
  const float commodityHeight = rows * (propCommodityExample->sizeDelta.y + kRowGap);
  commodities->sizeDelta.y = commodityHeight;
  content->sizeDelta.y = -y + commodityHeight;
}

void ShopPanel::AddActivityRows(float& y) {
  if (!m_FitmentLevelDataSystem) return;
  Node& content = *propGenerator;
  for (const auto& activity : m_FitmentLevelDataSystem->FitmentActivityConfig) {
    auto* record = m_FitmentLevelDataSystem->Activity(activity.FitmentActivityLevelID);
    if (!record || record->FitmentActivityLocked.Value()) continue;
    Node* row = CopyAt(activityPropExample, content, y);
    SetSprite(row->Find("activityBuildingCommodityImage"), activity.ActivityPropAddress);
    engine::SetText(row->Find("activityName"), activity.ActivityPropName);
    const int id = activity.FitmentActivityLevelID;
    OnClick(row->Find("btnShopActivityBuy"), [id] { AdvertRouting::Offer(AwardType::ActivityBuilding, id, 0); });
    y -= row->sizeDelta.y + kRowGap;
  }
}

void ShopPanel::AddCommodities() {
  Node& commodities = *propCommodity;
  commodities.DestroyAllChildren();
  commodityWatchers_.UnRegisterAll();
  float y = 0;
  for (const PropConfig& row : m_ShopSystem->PropConfigRows) {
    Node* item = CopyAt(propCommodityExample, commodities, y);
    y -= item->sizeDelta.y + kRowGap;
    engine::SetText(item->Find("propTitle"), row.PropName);
    engine::SetText(item->Find("propQuantity"), QuantityText(row));
    SetSprite(item->Find("propImage"), row.PropAddress);
    Node* buy = item->Find("btnPurchase");
    engine::SetText(buy ? buy->Find("priceNumber") : nullptr, std::to_string(row.PropPrice));
    auto* image = engine::ComponentIn<engine::Image>(buy);
    if (!buy || !image) continue;
    // Each button greys on its own material.
    auto material = std::make_shared<engine::Material>(image->material ? *image->material : engine::Material());
    image->material = material;
    engine::NodeRef button(buy);
    auto& coin = m_PlayerDataSystem->Price(PlayerType::Coin);
    commodityWatchers_.Add(coin.RegisterWithInitValue([button, material, price = row.PropPrice](const int& coins) {
      const bool affordable = coins >= price;
      engine::SetInteractable(button.Get(), affordable);
      material->SetFloat(Gray, affordable ? 0.0f : 1.0f);
    }));
    engine::NodeRef picture(item->Find("propImage"));
    OnClick(buy, [this, row, picture] {
      // The coins may have changed since the look was set.
      if (!m_ShopSystem->Buy(static_cast<PlayerType>(row.PropID), *m_PlayerDataSystem)) return;
      engine::AudioService::Instance().PlaySound("coinSound");
      Node* target = MenuCoinCounter();
      if (picture && target) UIViewSystem::Instance().PropPlayAnimation(*picture, *target, FlightOf(row.PropID));
    }, engine::ClickSound::None);
  }
}

}  // namespace stowlark
