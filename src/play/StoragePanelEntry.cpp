// How the play screen is opened, and its "playScreen" section of the
// automation dump. The main menu's route to it is set by the menu.
#include <nlohmann/json.hpp>

#include "core/BadgeCount.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/StateDump.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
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
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

StoragePanel* StoragePanel::Open() {
  return engine::PanelService::Instance().Open<StoragePanel>(std::make_shared<StoragePanelData>(), engine::Layer::Common);
}

namespace {

// The prop buttons and the Done button turn grey and back as play goes (the
// counts, the last move and the boxes decide): both looks are made ahead,
// the grey one on a copy, grey as the prop panel makes it (button and icon).
void AddGreyTwin(engine::Node* button) {
  if (!button || !button->Parent()) return;
  engine::Node* twin = button->Clone(button->Parent());
  for (engine::Node* part : {twin, twin->FindChild("icon")})
    if (auto* image = engine::ComponentIn<engine::Image>(part)) image->OwnMaterial().SetFloat("_Gray", 1.0f);
}

}  // namespace

void StoragePanel::WarmUp() {
  engine::LayoutWarmup::Options options;
  options.hidden = true;
  options.complete = [](engine::Node& tree) {
    if (auto* title = engine::ComponentIn<engine::Text>(tree.Find("levelTitleText"))) title->text = LevelTitle();
    const auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
    const auto& model = Stowlark::Interface().GetSystem<StoragePlaySystem>();
    // A new board's tiles are drawn when the screen first shows: a tile of
    // every kind of the small level is made ahead.
    if (engine::Node* tile = tree.Find("**/itemTemplate"); tile && tile->Parent())
      for (const StorageItemConfig& kind : model.CurrentStorageItemConfigs) ShowItem(*tile->Clone(tile->Parent()), kind, model);
    engine::SetText(tree.Find("**/backPropText"), BadgeCount(players.Value(PlayerType::BackProp)));
    engine::SetText(tree.Find("**/resetPropText"), BadgeCount(players.Value(PlayerType::RefreshProp)));
    for (const char* button : {"backProp", "resetProp", "cueProp", "btnStorageBag"}) AddGreyTwin(tree.Find(button));
    if (engine::Node* strip = tree.Find("target")) target::ShowStill(*strip, model.CurrentMaxItemIDNumber.Value());
  };
  engine::LayoutWarmup::Add(Name, std::move(options));
}

void StoragePanel::WarmUpWin() const {
  if (!win_) return;
  engine::LayoutWarmup::Options options;
  options.complete = [win = win_->Ahead(), goal = m_StoragePlaySystem->TargetFinish(),
                      live = engine::NodeRef(root_ ? root_->Find("**/target") : nullptr)](engine::Node& tree) {
    WinPanel::Fill(tree, win);
    // The strip above the panel shows the goal reached: a strip of the same
    // rectangle on the canvas (only its pictures count, not its place in
    // the tree).
    if (!live) return;
    engine::Node* strip = tree.CreateChild("target");
    strip->anchorMin = live->anchorMin;
    strip->anchorMax = live->anchorMax;
    strip->pivot = live->pivot;
    strip->anchoredPosition = live->anchoredPosition;
    strip->sizeDelta = live->sizeDelta;
    strip->localScale = live->localScale;
    target::ShowStill(*strip, goal);
  };
  engine::LayoutWarmup::Add("WinPanel", std::move(options));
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
