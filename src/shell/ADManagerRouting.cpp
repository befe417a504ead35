// The advert manager's links to the screens: the route every offer takes
// and the game's default manager on the panel layers.
#include "core/AdvertRouting.h"
#include "engine/ads/DemoRewardedAdService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Preferences.h"
#include "shell/ADManager.h"
#include "shell/SmallTipsPanel.h"

namespace stowlark {

void ADManager::RouteAdvert(AwardType awardType, int fitmentLevelID, int payBoxID) {
  if (engine::Preferences::GetInt(SmallTipsPanel::CheckADTips, 1) == 0) {
    if (auto* manager = Instance()) manager->ShowRewardAd(awardType, fitmentLevelID, payBoxID);
    return;
  }
  auto* tips = engine::PanelService::Instance().Open<SmallTipsPanel>(nullptr, engine::Layer::Popup);
  if (tips) tips->ADManagerPlay(awardType, fitmentLevelID, payBoxID);
}

void ADManager::InstallAdvertRouting() {
  AdvertRouting::SetRoute(&ADManager::RouteAdvert);
}

ADManager& ADManager::CreateDefault() {
  // A second start of the game scene keeps the running manager.
  if (auto* existing = Instance()) return *existing;
  auto overlay = [] { return &engine::PanelService::Instance().LayerNode(engine::Layer::Top); };
  engine::AdSettings settings = engine::AdSettings::LoadPackaged();
  auto service = std::make_unique<engine::DemoRewardedAdService>(settings, overlay);
  return Create(std::move(service), std::move(settings), overlay);
}

}  // namespace stowlark
