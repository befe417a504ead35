#include "play/ShopItemInfoPanel.h"

#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/BadgeCount.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetAccess.h"
#include "engine/ui/Translation.h"

namespace stowlark {
namespace {
engine::Image* ImageOf(engine::Node* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }
}  // namespace

void shopItemInfoPanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  m_PlayerData = &arch.GetSystem<PlayerDataSystem>();
  m_StoragePlaySystem = &arch.GetSystem<StoragePlaySystem>();
  // Without the prop table the empty buttons cannot offer a purchase, and
  // without the hint timer the hint button shows no time; both still work.
  m_ShopSystem = arch.HasSystem<ShopSystem>() ? &arch.GetSystem<ShopSystem>() : nullptr;
  m_CuePropTimeSystem = arch.HasSystem<CuePropTimeSystem>() ? &arch.GetSystem<CuePropTimeSystem>() : nullptr;
  popup_ = &Root();
  Bind(backProp_, "backProp");
  Bind(backPropNumberBottom_, "backPropNumberBottom");
  Bind(backPropText_, "backPropText");
  Bind(resetProp_, "resetProp");
  Bind(resetPropNumberBottom_, "resetPropNumberBottom");
  Bind(resetPropText_, "resetPropText");
  Bind(cueProp_, "cueProp");
  Bind(darkBG_, "darkBG");
  Bind(btnSure_, "btnSure");
  Bind(btnSureADD_, "btnSureADD");
  Bind(itemName_, "itemName");
  Bind(propImage_, "propImage");
  Bind(propPrices_, "propPrices");
}

void shopItemInfoPanel::PropInit() {
  // Each button gets its own copy of the shuffle button's material, so
  // greying one leaves the others alone.
  engine::Material base;
  if (auto* image = ImageOf(resetProp_.Get()); image && image->material) base = *image->material;
  state_.resetPropMaterial = std::make_shared<engine::Material>(base);
  state_.backPropMaterial = std::make_shared<engine::Material>(base);
  state_.cueCardMaterial = std::make_shared<engine::Material>(base);
  state_.cuePropNumber = cueProp_ ? cueProp_->Find("numberTips") : nullptr;

  HidePopup();
  OnClick(darkBG_.Get(), [this] { HidePopup(); }, engine::ClickSound::None);

  UnregisterWhenDestroyed(m_PlayerData->Price(PlayerType::RefreshProp).RegisterWithInitValue([this](const int& n) {
    OnRefreshPropChanged(n);
  }));
  UnregisterWhenDestroyed(m_PlayerData->Price(PlayerType::BackProp).RegisterWithInitValue([this](const int& n) {
    OnBackPropChanged(n);
  }));
  UnregisterWhenDestroyed(m_StoragePlaySystem->TidyBoxStep.RegisterWithInitValue(
      [this](const std::shared_ptr<UndoStack>&) { OnUndoStackChanged(); }));
  UnregisterWhenDestroyed(m_PlayerData->Price(PlayerType::CueCard).RegisterWithInitValue([this](const int& n) {
    OnCueCardChanged(n);
  }));
  if (m_CuePropTimeSystem)
    UnregisterWhenDestroyed(m_CuePropTimeSystem->viewTime.RegisterWithInitValue([this](const std::string& text) {
      engine::SetText(state_.cuePropNumber.Get(), text);
    }));
  // A prop advert that paid out closes the offer.
  for (AwardType type : {AwardType::BackProp, AwardType::RefreshProp, AwardType::CueProp})
    UnregisterWhenDestroyed(AdRewardEvents::Register(type, [this](const AdReward&) { HidePopup(); }));
}

bool shopItemInfoPanel::Banned(PropBandType prop) const { return m_StoragePlaySystem->IsPropBanned(prop); }

void shopItemInfoPanel::OnRefreshPropChanged(int count) {
  if (Banned(PropBandType::RefreshProp)) return;
  engine::Node* button = resetProp_.Get();
  if (!button) return;
  if (count <= 0) {
    SetBadge(resetPropNumberBottom_.Get(), true);
    SetCount(resetPropText_.Get(), 0);
    ListenWithClick(*button, [this] { OfferProp(PlayerType::RefreshProp); });
    SetInteractable(*button, true);
    SetResetButtonGray(state_.resetPropMaterial);
    return;
  }
  SetBadge(resetPropNumberBottom_.Get(), false);
  SetCount(resetPropText_.Get(), count);
  Listen(*button, [this] {
    if (actions_.useRefreshProp) actions_.useRefreshProp();
  });
  // No shuffle right after a shuffle.
  const bool afterShuffle = m_StoragePlaySystem->LastClickState.Value() == ClickState::Sort;
  SetInteractable(*button, !afterShuffle);
  if (afterShuffle)
    SetResetButtonGray(state_.resetPropMaterial);
  else
    SetResetButtonNormal(state_.resetPropMaterial);
}

void shopItemInfoPanel::OnBackPropChanged(int count) {
  if (Banned(PropBandType::BackProp)) return;
  engine::Node* button = backProp_.Get();
  if (!button) return;
  SetCount(backPropText_.Get(), count);
  if (count <= 0) {
    SetBadge(backPropNumberBottom_.Get(), true);
    SetCount(backPropText_.Get(), 0);
    SetInteractable(*button, true);
    ListenWithClick(*button, [this] { OfferProp(PlayerType::BackProp); });
    SetLook(state_.backPropMaterial, *button, true);
    return;
  }
  SetBadge(backPropNumberBottom_.Get(), false);
  SetInteractable(*button, true);
  Listen(*button, [this] {
    if (actions_.useBackProp) actions_.useBackProp();
  });
  SetLook(state_.backPropMaterial, *button, false);
  // Undo only with a step to undo.
  const auto& stack = m_StoragePlaySystem->TidyBoxStep.Value();
  if (!stack || stack->empty()) {
    SetInteractable(*button, false);
    ClearListeners(*button);
  }
}

void shopItemInfoPanel::OnUndoStackChanged() {
  const auto& stack = m_StoragePlaySystem->TidyBoxStep.Value();
  const bool refreshBanned = Banned(PropBandType::RefreshProp);
  const bool backUsable = m_PlayerData->Value(PlayerType::BackProp) >= 1 && !Banned(PropBandType::BackProp);
  engine::Node* reset = resetProp_.Get();
  engine::Node* back = backProp_.Get();
  if (stack && !stack->empty()) {
    if (reset && !refreshBanned) {
      if (stack->back().Kind == ClickState::Sort) {
        SetResetButtonGray(state_.resetPropMaterial);
        SetInteractable(*reset, false);
      } else {
        // With no shuffle prop left the button keeps its grey "buy" look.
        if (m_PlayerData->Value(PlayerType::RefreshProp) > 0)
          SetResetButtonNormal(state_.resetPropMaterial);
        else
          SetResetButtonGray(state_.resetPropMaterial);
        SetInteractable(*reset, true);
      }
    }
    if (back && backUsable) {
      SetInteractable(*back, true);
      Listen(*back, [this] {
        if (actions_.useBackProp) actions_.useBackProp();
      });
    }
  } else if (back && backUsable) {
    SetInteractable(*back, false);
    ClearListeners(*back);
  }
}

namespace {

// The hint badge's short form of the free time left: "3d", "5h", "12m".
std::string ShortTime(int seconds) {
  if (seconds <= 0) return "0";
  if (seconds >= 86400) return std::to_string(seconds / 86400) + "d";
  if (seconds >= 3600) return std::to_string(seconds / 3600) + "h";
  return std::to_string((seconds + 59) / 60) + "m";
}

}  // namespace

void shopItemInfoPanel::OnCueCardChanged(int seconds) {
  engine::Node* button = cueProp_.Get();
  if (!button) return;
  // While hint time runs the badge shows what is left, not a count of 0.
  if (engine::Node* badge = button->Find("cuePropNumberBottom/cuePropText")) engine::SetText(badge, ShortTime(seconds));
  if (seconds <= 0) {
    ListenWithClick(*button, [this] { OfferProp(PlayerType::CueCard); });
    SetLook(state_.cueCardMaterial, *button, true);
  } else {
    ListenWithClick(*button, [this] {
      if (actions_.useCueProp) actions_.useCueProp();
    });
    SetLook(state_.cueCardMaterial, *button, false);
  }
}

void shopItemInfoPanel::ShopItemInfoInit(const PropConfig& propConfig) {
  Show();
  engine::SetTranslatedText(itemName_.Get(), propConfig.PropName);
  if (auto* image = ImageOf(propImage_.Get())) image->sprite = propConfig.PropAddress;
  engine::SetText(propPrices_.Get(), std::to_string(propConfig.PropPrice));

  if (engine::Node* sure = btnSure_.Get()) {
    auto* image = ImageOf(sure);
    auto material = std::make_shared<engine::Material>(image && image->material ? *image->material : engine::Material());
    if (m_PlayerData->Value(PlayerType::Coin) < propConfig.PropPrice) {
      SetLook(material, *sure, true);
      SetInteractable(*sure, false);
    } else {
      SetLook(material, *sure, false);
      SetInteractable(*sure, true);
      const PropConfig row = propConfig;
      Listen(*sure, [this, row] {
        auto& coins = m_PlayerData->Price(PlayerType::Coin);
        // The balance may have changed since the popup opened.
        if (coins.Value() < row.PropPrice) return;
        engine::AudioService::Instance().PlaySound("coinSound");
        coins.SetValue(coins.Value() - row.PropPrice);
        auto& slot = m_PlayerData->Price(static_cast<PlayerType>(row.PropID));
        slot.SetValue(slot.Value() + row.PropQuantity);
        HidePopup();
      });
    }
  }
  if (engine::Node* advert = btnSureADD_.Get()) {
    const AwardType type = AwardTypeOf(propConfig);
    Listen(*advert, [type] { AdvertRouting::Offer(type, 0, 0); });
  }
}

void shopItemInfoPanel::OfferProp(PlayerType prop) {
  if (!m_ShopSystem) {
    engine::Log::Error("shopItemInfoPanel: no prop table to offer from");
    return;
  }
  ShopItemInfoInit(m_ShopSystem->Row(prop));
}

void shopItemInfoPanel::HidePopup() { Hide(); }

bool shopItemInfoPanel::IsPopupShown() const { return IsShown(); }

void shopItemInfoPanel::SetResetButtonGray(const std::shared_ptr<engine::Material>& material) {
  if (engine::Node* button = resetProp_.Get()) SetLook(material, *button, true);
}

void shopItemInfoPanel::SetResetButtonNormal(const std::shared_ptr<engine::Material>& material) {
  if (engine::Node* button = resetProp_.Get()) SetLook(material, *button, false);
}

AwardType shopItemInfoPanel::AwardTypeOf(const PropConfig& propConfig) {
  switch (static_cast<PlayerType>(propConfig.PropID)) {
    case PlayerType::BackProp: return AwardType::BackProp;
    case PlayerType::RefreshProp: return AwardType::RefreshProp;
    default: return AwardType::CueProp;
  }
}

void shopItemInfoPanel::SetLook(const std::shared_ptr<engine::Material>& material, engine::Node& button, bool grey) {
  if (!material) return;
  material->SetFloat(Gray, grey ? 1.0f : 0.0f);
  if (auto* image = ImageOf(&button)) image->material = material;
  // A prop button draws its picture in the child "icon"; it greys along.
  if (auto* icon = ImageOf(button.FindChild("icon"))) icon->material = material;
}

void shopItemInfoPanel::SetBadge(engine::Node* badge, bool empty) {
  if (auto* image = ImageOf(badge)) image->sprite = empty ? "nullPropNumberBottom" : "propNumberBottom";
}

void shopItemInfoPanel::SetCount(engine::Node* text, int count) { engine::SetText(text, BadgeCount(count)); }

void shopItemInfoPanel::ListenWithClick(engine::Node& button, std::function<void()> action) {
  OnClick(&button, std::move(action));
}

void shopItemInfoPanel::Listen(engine::Node& button, std::function<void()> action) {
  OnClick(&button, std::move(action), engine::ClickSound::None);
}

void shopItemInfoPanel::ClearListeners(engine::Node& button) {
  if (auto* b = engine::ComponentIn<engine::Button>(&button)) b->onClick.RemoveAllListeners();
}

void shopItemInfoPanel::SetInteractable(engine::Node& button, bool interactable) {
  engine::SetInteractable(&button, interactable);
}

}  // namespace stowlark
