#include "shell/AdRewards.h"

#include <string>

#include "core/DailyAdvertLimit.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "play/WinPanel.h"
#include "play/commands/UnLockedAnimationCommand.h"
#include "puzzle/StoragePlaySystem.h"
#include "shell/DailyAdvert.h"

namespace stowlark {

void AdRewards::Apply(const AdReward& reward, int cuePropQuantity) {
  if (auto paid = Pay(reward, cuePropQuantity)) Show(*paid);
}

void AdRewards::Show(const AdReward& paid) {
  if (paid.type == AwardType::PayBoxUnLocked) {
    if (auto* panel = engine::PanelService::Instance().Get<StoragePanel>()) panel->ShowPayBoxOpened(paid.payBoxID);
  }
  AdRewardEvents::Send(paid);
}

std::optional<AdReward> AdRewards::Pay(const AdReward& reward, int cuePropQuantity) {
  engine::Log::Info(std::string("advert reward: ") + AwardTypeName(reward.type));
  switch (reward.type) {
    case AwardType::GetCoin:
    case AwardType::GetDecoration:
      if (!PayDailyAdvert(*DailyAdvert::Of(reward.type))) return std::nullopt;
      break;
    case AwardType::BackProp: AddToSlot(PlayerType::BackProp, 1); break;
    case AwardType::RefreshProp: AddToSlot(PlayerType::RefreshProp, 1); break;
    case AwardType::CueProp: AddToSlot(PlayerType::CueCard, cuePropQuantity); break;
    case AwardType::PayBoxUnLocked:
      if (!PayBoxUnLocked(reward.payBoxID)) return std::nullopt;
      break;
    case AwardType::FitmentWinDouble: {
      // The advert carries no ID: the offer recorded its set or activity,
      // which is marked collected here, so no reward is paid twice.
      auto& arch = Stowlark::Interface();
      auto claimed = arch.HasSystem<FitmentLevelDataSystem>()
                         ? arch.GetSystem<FitmentLevelDataSystem>().ClaimWinDouble()
                         : std::nullopt;
      if (!claimed) return std::nullopt;
      // The card's label is worked out from the same reward, so the two cannot drift.
      AddToSlot(PlayerType::Coin, FitmentLevelDataSystem::kWinDoubleReward.coins);
      AddToSlot(PlayerType::Decoration, FitmentLevelDataSystem::kWinDoubleReward.fragments);
      AdReward paid = reward;
      paid.fitmentLevelID = claimed->id;
      return paid;
    }
    case AwardType::ActivityBuilding: {
      // The record saves itself when its flag changes; an unknown id pays
      // nothing (a stale offer after the tables changed).
      auto& arch = Stowlark::Interface();
      auto* activity = arch.HasSystem<FitmentLevelDataSystem>()
                           ? arch.GetSystem<FitmentLevelDataSystem>().Activity(reward.fitmentLevelID)
                           : nullptr;
      if (!activity) {
        engine::Log::Warning("advert reward for unknown activity " + std::to_string(reward.fitmentLevelID));
        return std::nullopt;
      }
      activity->FitmentActivityLocked.SetValue(true);
      break;
    }
    case AwardType::WinPanelDouble:
      if (auto* panel = engine::PanelService::Instance().Get<StoragePanel>()) panel->Popups().Win().PayAdvertExtra();
      break;
    case AwardType::PushForMore: break;
  }
  return reward;
}

bool AdRewards::IsAvailable(AwardType type) {
  const DailyAdvert* offer = DailyAdvert::Of(type);
  return !offer || offer->limit.CanWatchToday();
}

void AdRewards::AddToSlot(PlayerType type, int amount) {
  Stowlark::Interface().GetSystem<PlayerDataSystem>().Add(type, amount);
}

bool AdRewards::PayDailyAdvert(const DailyAdvert& offer) {
  // Every advert of the offer counts towards the day's limit, whichever
  // screen offered it, and whether or not its panel is still open.
  if (!offer.limit.CanWatchToday()) {
    engine::Log::Warning(std::string("daily advert beyond today's limit: nothing granted for ") +
                         AwardTypeName(offer.award));
    return false;
  }
  AddToSlot(offer.slot, offer.amount);
  offer.limit.AddOne();
  return true;
}

bool AdRewards::PayBoxUnLocked(int payBoxID) {
  auto& model = Stowlark::Interface().GetSystem<StoragePlaySystem>();
  const int count = static_cast<int>(model.TidyBox.size());
  if (payBoxID < 0 || payBoxID >= count) {
    engine::Log::Error("pay-box reward for a box not on the board: " + std::to_string(payBoxID));
    return false;
  }
  auto& state = model.TidyBox[payBoxID]->BoxState;
  if (state.Value() != BoxState::PayToUnLocked && state.Value() != BoxState::PayLocked) {
    // The board changed while the advert ran (a new small level).
    engine::Log::Warning("pay-box reward for box " + std::to_string(payBoxID) + " that is no closed pay box");
    return false;
  }
  state.SetValue(BoxState::PayUnlocked);
  if (payBoxID + 1 < count && model.TidyBox[payBoxID + 1]->BoxState.Value() == BoxState::PayLocked)
    model.TidyBox[payBoxID + 1]->BoxState.SetValue(BoxState::PayToUnLocked);
  // Saved now: a paid box must not be lost to a closed game.
  model.Save();
  return true;
}

}  // namespace stowlark
