// How the play screen is opened, and its "playScreen" section of the
// automation dump. The main menu's route to it is set by the menu.
#include "engine/app/StateDump.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetAccess.h"
#include "engine/audio/AudioService.h"
#include "play/GameOverPanel.h"
#include "play/HelpPanel.h"
#include "play/PausePanel.h"
#include "play/ResetConfirmPanel.h"
#include "play/StoragePanel.h"
#include "play/Target.h"
#include "play/WinPanel.h"

namespace stowlark {

StoragePanel* StoragePanel::Open() {
  return engine::PanelService::Instance().Open<StoragePanel>(std::make_shared<StoragePanelData>(), engine::Layer::Common);
}

void StoragePanel::WarmUp() {
  engine::LayoutWarmup::Options options;
  options.hidden = true;
  options.complete = [](engine::Node& tree) {
    if (engine::Node* strip = tree.Find("target")) target::AddParts(*strip);
    if (auto* title = engine::ComponentIn<engine::Text>(tree.Find("levelTitleText"))) title->text = LevelTitle();
  };
  engine::LayoutWarmup::Add(Name, std::move(options));
}

namespace {

nlohmann::ordered_json LevelEndSection() {
  StoragePanel* panel = StoragePanel::Current();
  auto shown = [](const engine::Panel* popup) { return popup && popup->IsShown(); };
  auto& audio = engine::AudioService::Instance();
  nlohmann::ordered_json out;
  out["winShown"] = panel && shown(panel->Win());
  out["gameOverShown"] = panel && shown(panel->GameOver());
  out["resetShown"] = panel && shown(panel->ResetConfirm());
  out["pauseShown"] = panel && shown(panel->Pause());
  out["helpShown"] = panel && shown(panel->Help());
  out["musicOn"] = audio.IsMusicOn();
  out["music"] = audio.PlayingMusic();
  out["soundOn"] = audio.IsSoundOn();
  if (panel && panel->Win()) {
    const WinPanel& win = *panel->Win();
    const WinReward& r = win.Reward();
    out["reward"] = {{"awardIndex", win.awardIndex}, {"coins", r.coins},          {"fragments", r.fragments},
                     {"backProps", r.backProps},     {"refreshProps", r.refreshProps},
                     {"comboBonus", r.comboBonus},   {"streakBonus", r.streakBonus}, {"text", r.multiplierText}};
  }
  return out;
}

}  // namespace

void StoragePanel::RegisterDumpSections() {
  engine::StateDump::Register("levelEnd", LevelEndSection);
  engine::StateDump::Register("playScreen", [] {
    auto* panel = engine::PanelService::Instance().Get<StoragePanel>();
    if (!panel) return nlohmann::ordered_json(nullptr);
    const ViewState s = panel->State();
    nlohmann::ordered_json out;
    out["goalReached"] = s.goalReached;
    out["gameOverShown"] = s.gameOverShown;
    out["comboCount"] = s.comboCount;
    out["comboShown"] = s.comboShown;
    out["selectedBox"] = s.selectedBox;
    out["catRunning"] = s.catRunning;
    out["viewMismatch"] = panel->ViewMismatch(true);
    return out;
  });
}

}  // namespace stowlark
