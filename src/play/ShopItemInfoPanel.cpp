/*
 * Shows one prop row as an offer and carries out the player's choice. ShopItemInfoInit copies the
 * row into offered_ and sets texts, price and the buy button's look; the buttons act on that copy
 * later, buying through ShopSystem or asking AdvertRouting for an advert. The popup hides after a
 * purchase, a paid-out prop advert or a close.
 */
#include "play/ShopItemInfoPanel.h"

#include <memory>
#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Material.h"
#include "engine/ui/Translation.h"
#include "engine/platform/Language.h"

namespace stowlark {

void shopItemInfoPanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  players_ = &arch.GetSystem<PlayerDataSystem>();
  // May stay null: OfferProp then logs an error and Buy does nothing.
  shop_ = arch.HasSystem<ShopSystem>() ? &arch.GetSystem<ShopSystem>() : nullptr;
  Bind(darkBG_, "darkBG");
  Bind(btnClose_, "btnClose");
  Bind(propAmount_, "propAmount");
  Bind(btnSure_, "btnSure");
  Bind(sureLook_, "btnSure");
  Bind(btnSureADD_, "btnSureADD");
  Bind(itemName_, "itemName");
  Bind(propImage_, "propImage");
  Bind(propPrices_, "propPrices");
  OnClick(darkBG_, [this] { HidePopup(); });
  OnClick(btnClose_, [this] { HidePopup(); });
  OnClick(btnSure_, [this] { Buy(); });
  // offered_ is read at the tap, so the advert fits the row shown last.
  OnClick(btnSureADD_, [this] { AdvertRouting::Offer(AwardTypeOf(offered_), 0, 0); });
  // A prop advert that paid out closes the offer.
  for (AwardType type : {AwardType::BackProp, AwardType::RefreshProp, AwardType::CueProp})
    UnregisterWhenDestroyed(AdRewardEvents::Register(type, [this](const AdReward&) { HidePopup(); }));
}

void shopItemInfoPanel::OfferProp(PlayerType prop) {
  if (!shop_) {
    engine::Log::Error("shopItemInfoPanel: no prop table to offer from");
    return;
  }
  ShopItemInfoInit(shop_->Row(prop));
}

void shopItemInfoPanel::ShopItemInfoInit(const PropConfig& propConfig) {
  offered_ = propConfig;
  Show();
  engine::SetTranslatedText(*itemName_, propConfig.PropName);
  propImage_->sprite = propConfig.PropAddress;
  propPrices_->text = std::to_string(propConfig.PropPrice);
  propAmount_->text = AmountText(propConfig);
  // Coins equal to the price are enough: 200 coins buy a prop costing 200.
  const bool affordable = players_->Value(PlayerType::Coin) >= propConfig.PropPrice;
  // A copy of its own, so greying this button greys no other.
  auto look = std::make_shared<engine::Material>(sureLook_->material ? *sureLook_->material : engine::Material());
  look->SetFloat("_Gray", affordable ? 0.0f : 1.0f);
  sureLook_->material = look;
  btnSure_->interactable = affordable;
}

void shopItemInfoPanel::Buy() {
  if (!shop_) return;
  // The one rule for buying a prop; the balance may have changed since the
  // popup opened, and then nothing is bought.
  if (!shop_->Buy(static_cast<PlayerType>(offered_.PropID), *players_)) return;
  engine::AudioService::Instance().PlaySound("coinSound");
  HidePopup();
}

std::string shopItemInfoPanel::AmountText(const PropConfig& propConfig) {
  // PropID holds a PlayerType value; every kind but CueCard is shown as a plain count.
  if (static_cast<PlayerType>(propConfig.PropID) != PlayerType::CueCard) return "×" + std::to_string(propConfig.PropQuantity);
  // Hint time is kept in seconds; the table sells whole hours.
  const int seconds = propConfig.PropQuantity;
  // 7200 s reads as 2 hours, while 5400 s is no whole number of hours and goes on to minutes as
  // 90.
  if (seconds % 3600 == 0) {
    const int hours = seconds / 3600;
    return engine::Fmt(engine::TrN("{0}小时免费提示", "{0}小时免费提示", uint64_t(hours)), {std::to_string(hours)});
  }
  // Rounds up to whole minutes: 5430 s gives 5489 / 60 = 91.
  const int minutes = (seconds + 59) / 60;
  return engine::Fmt(engine::TrN("{0}分钟免费提示", "{0}分钟免费提示", uint64_t(minutes)), {std::to_string(minutes)});
}

// CueCard has no case of its own and reaches CueProp through the default, as does any other ID.
AwardType shopItemInfoPanel::AwardTypeOf(const PropConfig& propConfig) {
  switch (static_cast<PlayerType>(propConfig.PropID)) {
    case PlayerType::BackProp: return AwardType::BackProp;
    case PlayerType::RefreshProp: return AwardType::RefreshProp;
    default: return AwardType::CueProp;
  }
}

}  // namespace stowlark
