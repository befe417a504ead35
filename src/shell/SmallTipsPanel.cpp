#include "shell/SmallTipsPanel.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Toggle.h"
#include "core/AdRewardEvents.h"
#include "shell/ADManager.h"
#include "shell/AdRewards.h"

namespace stowlark {
namespace {
engine::Button* ButtonOf(const engine::NodeRef& ref) {
  return ref ? ref->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void SmallTipsPanel::OnInit(engine::PanelData*) {
  engine::Node& root = Root();
  smallTipsdarkBG = root.Find("**/smallTipsdarkBG");
  btnTipsAdd = root.Find("**/btnTipsAdd");
  toggleCheckNoTips = root.Find("**/toggleCheckNoTips");
  clickSmallTipsClose = root.Find("**/clickSmallTipsClose");

  for (engine::Button* button : {ButtonOf(smallTipsdarkBG), ButtonOf(clickSmallTipsClose)}) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Close(); });
  }
  if (auto* toggle = toggleCheckNoTips ? toggleCheckNoTips->GetComponent<engine::Toggle>() : nullptr) {
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([](bool on) {
      engine::Preferences::SetInt(CheckADTips, on ? 1 : 0);
      engine::Preferences::Save();
      engine::Log::Info(std::string("chekADTips = ") + std::to_string(engine::Preferences::GetInt(CheckADTips, 1)));
    });
  }
}

void SmallTipsPanel::ADManagerPlay(AwardType awardType, int fitmentLevelID, int payBoxID) {
  const bool takesId = awardType == AwardType::ActivityBuilding || awardType == AwardType::PayBoxUnLocked;
  const int id = takesId ? fitmentLevelID : 0;
  const int box = awardType == AwardType::PayBoxUnLocked ? payBoxID : 0;
  if (auto* button = ButtonOf(btnTipsAdd)) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([awardType, id, box] {
      if (auto* manager = ADManager::Instance()) manager->ShowRewardAd(awardType, id, box);
    });
  }
  // A second advert from a used-up offer would pay nothing.
  offerPaid_.UnRegisterAll();
  offerPaid_.Add(AdRewardEvents::Register(awardType, [this, awardType, id, box](const AdReward& reward) {
    const bool oneOff = awardType == AwardType::WinPanelDouble || awardType == AwardType::FitmentWinDouble ||
                        awardType == AwardType::PayBoxUnLocked || awardType == AwardType::ActivityBuilding;
    const bool same = (awardType != AwardType::ActivityBuilding || reward.fitmentLevelID == id) &&
                      (awardType != AwardType::PayBoxUnLocked || reward.payBoxID == box);
    if (same && (oneOff || !AdRewards::IsAvailable(awardType))) Close();
  }));
}

}  // namespace stowlark
