/*
 * Offers the reward of a finished set or activity, to collect plainly or multiplied through an
 * advert. Offer lays out the coin and fragment rows; then either Collect or the advert's reward
 * event leads to Finish, which pays nothing itself but leaves the finished view and flies the
 * currencies to their counters.
 */
#include "decoration/RewardCard.h"

#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "decoration/ActivityView.h"
#include "decoration/Building.h"
#include "decoration/SetBuildView.h"
#include "engine/platform/Language.h"
#include "engine/ui/Node.h"
#include "engine/ui/Translation.h"
#include "play/UIViewSystem.h"

namespace stowlark {

void RewardCard::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  levels_ = &arch.GetSystem<FitmentLevelDataSystem>();
  players_ = &arch.GetSystem<PlayerDataSystem>();
  Bind(backdrop_, "ReceiveAwardDarkBG");
  Bind(close_, "clickRAClose");
  Bind(collect_, "btnGetAward");
  Bind(double_, "btnGetDoubleAward");
  BindRow(doubleButton_, "btnGetDoubleAward");
  Bind(rows_, "receiveAwardGenerator");
  Bind(rowTemplate_, "awardExample");
  OnClick(backdrop_, [this] { Hide(); });
  OnClick(close_, [this] { Hide(); });
  OnClick(collect_, [this] { Collect(); });
  OnClick(double_, [this] {
    // The advert reports no ID: the offer names the set or activity now.
    levels_->OfferWinDouble(what_.isActivity, what_.id);
    // Comes after OfferWinDouble, so the win is already named when the advert pays.
    AdvertRouting::Offer(AwardType::FitmentWinDouble, 0, 0);
  });
  // The advert's reward table pays the double and marks it collected.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::FitmentWinDouble, [this](const AdReward&) { Finish(); }));
}

void RewardCard::Offer(Completed what) {
  what_ = what;
  Show();
  // Rows of an earlier offer go first, or the new ones would lie over them.
  DropChildren(*rows_);
  const auto reward = FitmentLevelDataSystem::RewardOf(what);
  auto row = [this](const char* sprite, int amount, float x) {
    AwardRow made = rowTemplate_.Make(*rows_);
    UIViewSystem::Instance().SetSprite(*made.picture, sprite);
    made.amount->text = std::to_string(amount);
    // Side by side, centred.
    made.root->SetLocalPosition({x, 0});
    return made;
  };
  // Both rows are kept because Finish starts the flights from them.
  coins_ = row("coinIMG", reward.coins, -110);
  fragments_ = row("decorationFragments", reward.fragments, 110);
  // The advert's offer says what the advert pays.
  const std::string multiple = std::to_string(FitmentLevelDataSystem::AdvertMultiple(what));
  engine::SetTextSource(&doubleButton_.label.GetNode(),
                        [multiple] { return engine::Fmt(engine::Tr("看广告 ×{0} 领取"), {multiple}); });
}

void RewardCard::Collect() {
  // Collected once: a second tap of a stale card pays nothing.
  if (!levels_->CollectReward(what_, *players_)) {
    Hide();
    return;
  }
  Finish();
}

// Reached only after payment, by CollectReward in Collect or by the advert's reward table.
void RewardCard::Finish() {
  // The refs are taken before leaving, because the flights start from these nodes after the view
  // has changed.
  const engine::NodeRef coinsFrom = coins_.root.Ref(), fragmentsFrom = fragments_.root.Ref();
  if (what_.isActivity)
    parts_.activity->Leave();
  else
    parts_.build->Leave();
  auto& view = UIViewSystem::Instance();
  auto fly = [&view](const engine::NodeRef& from, CurrencyType type) {
    engine::Node* to = view.Anchors().Find(CounterOf(type));
    // A flight is skipped when its row or its counter is not there; the payment does not depend on
    // it.
    if (from && to) view.CurrencyPlayAnimation(*from, *to, type);
  };
  fly(coinsFrom, CurrencyType::Coin);
  fly(fragmentsFrom, CurrencyType::Decoration);
}

}  // namespace stowlark
