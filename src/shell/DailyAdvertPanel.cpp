#include "shell/DailyAdvertPanel.h"

#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"
#include "engine/platform/Language.h"

namespace stowlark {

void DailyAdvertPanel::OnInit(engine::PanelData*) {
  const DailyAdvert::Names& names = offer_.names;
  Bind(source_, names.source);
  Bind(balance_, names.balance);
  Bind(amount_, names.amount);
  Bind(buy_, names.buy);
  Bind(buyLook_, names.buy);
  Bind(buyCount_, names.buyCount);
  Bind(close_, names.close);
  if (!MissingBindings().empty()) return;

  amount_->text = "×" + std::to_string(offer_.amount);
  auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
  UnregisterWhenDestroyed(players.Price(offer_.slot).RegisterWithInitValue(
      [this](const int& n) { balance_->text = engine::Language::Number(n); }));
  // The reward (the slot, the day's count) is AdRewards'; this is the
  // panel's half.
  UnregisterWhenDestroyed(AdRewardEvents::Register(offer_.award, [this](const AdReward&) { OnRewarded(); }));
  const AwardType award = offer_.award;
  OnClick(buy_, [award] { AdvertRouting::Offer(award, 0, 0); });
  OnClick(close_, [this] { Close(); });
  ShowCount();
}

void DailyAdvertPanel::ShowCount() {
  // A panel left open over midnight counts the new day.
  offer_.limit.ResetIfNewDay();
  const bool usable = offer_.limit.CanWatchToday();
  buyCount_->text = offer_.limit.BuyNumberText(offer_.limit.Count());
  // Inert, not hidden, at the day's limit; grey as every unusable button.
  buy_->interactable = usable;
  buyLook_->OwnMaterial().SetFloat("_Gray", usable ? 0.0f : 1.0f);
}

void DailyAdvertPanel::OnRewarded() {
  ShowCount();
  // Next frame: the question over this card goes with the same reward, and
  // the card (hidden under it) is back on screen by then.
  Later(0, [this] {
    if (engine::Node* target = UIViewSystem::Instance().Anchors().Find(offer_.counter))
      UIViewSystem::Instance().CurrencyPlayAnimation(source_.GetNode(), *target, offer_.flight);
  });
}

}  // namespace stowlark
