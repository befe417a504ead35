#include "shell/SmallTipsPanel.h"

#include <string>
#include <utility>

#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Toggle.h"
#include "core/AdRewardEvents.h"
#include "shell/ADManager.h"

namespace stowlark {

void SmallTipsPanel::OnInit(engine::PanelData*) {
  Bind(smallTipsdarkBG_, "smallTipsdarkBG");
  Bind(btnTipsAdd_, "btnTipsAdd");
  Bind(toggleCheckNoTips_, "toggleCheckNoTips");
  Bind(clickSmallTipsClose_, "clickSmallTipsClose");
  OnClick(smallTipsdarkBG_, [this] { Close(); });
  OnClick(clickSmallTipsClose_, [this] { Close(); });
  if (!MissingBindings().empty()) return;
  auto& changed = toggleCheckNoTips_->onValueChanged;
  changed.RemoveAllListeners();
  changed.AddListener([](bool on) {
    engine::Preferences::SetInt(CheckADTips, on ? 1 : 0);
    engine::Preferences::Save();
    engine::Log::Info(std::string("chekADTips = ") + std::to_string(engine::Preferences::GetInt(CheckADTips, 1)));
  });
}

void SmallTipsPanel::OnOpen(engine::PanelData*) {
  // A card popup right under the question hides until the question goes, so
  // that two cards and two close buttons never stack.
  engine::Panel* below = nullptr;
  // The loop runs to the end on purpose: the last shown panel in the list wins, and hidden ones
  // are passed over.
  for (engine::Panel* open : engine::PanelService::Instance().OpenPanels())
    if (open != this && open->IsShown()) below = open;
  if (below && below->StepsAsideForPopups()) {
    below->Hide();
    steppedAside_ = below->Name();
  }
}

void SmallTipsPanel::OnHide() {
  // The name is emptied before the panel is shown, so a second hide does not bring it back again.
  // Looking it up by name, not through a kept pointer, allows for its having gone in the meantime.
  const std::string name = std::exchange(steppedAside_, {});
  if (name.empty()) return;
  if (engine::Panel* below = engine::PanelService::Instance().Get(name)) below->Show();
}

void SmallTipsPanel::ADManagerPlay(AwardType awardType, int fitmentLevelID, int payBoxID) {
  const bool takesId = awardType == AwardType::ActivityBuilding || awardType == AwardType::PayBoxUnLocked;
  const int id = takesId ? fitmentLevelID : 0;
  const int box = awardType == AwardType::PayBoxUnLocked ? payBoxID : 0;
  OnClick(btnTipsAdd_, [awardType, id, box] {
    if (auto* manager = ADManager::Instance()) manager->ShowRewardAd(awardType, id, box);
  });
  // The question is answered once its advert paid: it goes, and the card
  // it stepped aside for comes back to show the reward arriving.
  offerPaid_.UnRegisterAll();
  offerPaid_.Add(AdRewardEvents::Register(awardType, [this, awardType, id, box](const AdReward& reward) {
    const bool same = (awardType != AwardType::ActivityBuilding || reward.fitmentLevelID == id) &&
                      (awardType != AwardType::PayBoxUnLocked || reward.payBoxID == box);
    if (same) Close();
  }));
}

}  // namespace stowlark
