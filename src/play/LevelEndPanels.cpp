/*
 * Keeps the sub-panels around a level's end as one set per play screen and drives them through
 * StoragePanelHooks. Install sets the hooks; onInit then builds the set in a single static slot,
 * and the later hooks look it up through Of, so calls for a screen that no longer owns the slot do
 * nothing. Binding comes before any hiding or setup, and some setup waits for the first
 * activation.
 */
#include "play/LevelEndPanels.h"

#include <memory>

#include "engine/app/AppLifecycle.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioService.h"
#include "engine/framework/Unregister.h"
#include "engine/panels/PanelService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/StoragePanelHooks.h"

namespace stowlark {

namespace {

// The set of the one play screen that can be open at a time.
std::unique_ptr<LevelEndPanels>& Slot() {
  // Holds null until a play screen's onInit hook fills it, so Current can return null.
  static std::unique_ptr<LevelEndPanels> current;
  return current;
}

// The set belonging to `panel`, null for any other screen.
LevelEndPanels* Of(StoragePanel& panel) {
  auto& current = Slot();
  return current && &current->Panel() == &panel ? current.get() : nullptr;
}

nlohmann::ordered_json DumpSection() {
  LevelEndPanels* set = LevelEndPanels::Current();
  auto& audio = engine::AudioService::Instance();
  nlohmann::ordered_json out;
  // Without a set the shown flags read false and the reward entry is left out; the audio entries
  // are written either way.
  out["winShown"] = set && set->win.IsShown();
  out["gameOverShown"] = set && set->gameOver.IsShown();
  out["resetShown"] = set && set->reset.IsShown();
  out["pauseShown"] = set && set->pause.IsShown();
  out["helpShown"] = set && set->help.IsShown();
  out["musicOn"] = audio.IsMusicOn();
  out["music"] = audio.PlayingMusic();
  out["soundOn"] = audio.IsSoundOn();
  if (set) {
    const WinReward& r = set->win.Reward();
    out["reward"] = {{"awardIndex", set->win.awardIndex}, {"coins", r.coins},          {"fragments", r.fragments},
                     {"backProps", r.backProps},          {"refreshProps", r.refreshProps},
                     {"comboBonus", r.comboBonus},        {"streakBonus", r.streakBonus}, {"text", r.multiplierText}};
  }
  return out;
}

}  // namespace

LevelEndPanels::LevelEndPanels(StoragePanel& panel) : win(panel), reset(panel), pause(panel), panel_(panel) {}

LevelEndPanels* LevelEndPanels::Current() { return Slot().get(); }

void LevelEndPanels::Install() {
  auto& hooks = StoragePanelHooks::Instance();
  hooks.onInit = [](StoragePanel& panel) {
    // Assigning frees the set of an earlier screen if one is still held; that screen's hooks then
    // find nothing through Of.
    Slot() = std::make_unique<LevelEndPanels>(panel);
    // The set goes with the screen; a newer screen's set is left alone.
    panel.UnregisterWhenDestroyed(engine::Unregister([&panel] {
      if (Of(panel)) Slot().reset();
    }));
    panel.UnregisterWhenDestroyed(engine::AppLifecycle::Foregrounded().Register([&panel] {
      if (auto* set = Of(panel)) set->PauseOnReturn();
    }));
    Slot()->OnPanelInit();
  };
  hooks.onFirstActivation = [](StoragePanel& panel) {
    if (auto* set = Of(panel)) set->OnFirstActivation();
  };
  hooks.openWinPanel = [](StoragePanel& panel) {
    if (auto* set = Of(panel)) set->win.WinPanelRefresh();
  };
  hooks.openGameOverPanel = [](StoragePanel& panel) {
    if (auto* set = Of(panel)) set->gameOver.Show();
  };
  hooks.openPausePanel = [](StoragePanel& panel) {
    if (auto* set = Of(panel)) set->pause.Show();
  };
  hooks.openHelpPanel = [](StoragePanel& panel) {
    if (auto* set = Of(panel)) set->help.Show();
  };
  engine::StateDump::Register("levelEnd", DumpSection);
}

void LevelEndPanels::PopIn(engine::Node* subPanelRoot) {
  if (!subPanelRoot) return;
  // The card is the child that is not the full-screen dark background.
  for (auto& child : subPanelRoot->Children()) {
    // The first child whose name ends in "Frame" starts at scale 0.9 and grows to 1; without such
    // a child nothing moves.
    if (!child->name.ends_with("Frame")) continue;
    child->localScale = {0.9f, 0.9f};
    engine::Tweens::Scale(*child, 1.0f, 0.2)->SetEase(engine::Ease::OutQuad);
    return;
  }
}

void LevelEndPanels::OnPanelInit() {
  engine::Node& root = panel_.Root();
  win.Bind(root);
  gameOver.Bind(root);
  reset.Bind(root);
  pause.Bind(root);
  help.Bind(root);
  pause.Hide();
  win.Hide();
  reset.Hide();
  gameOver.Hide();
  gameOver.GameOverPanelInit([this] { OpenResetConfirm(); });
  help.Hide();
  help.HelpPanelInit();
}

void LevelEndPanels::OnFirstActivation() {
  pause.PausePanelInit([this] { OpenResetConfirm(); });
  win.WinPanelInit();
}

void LevelEndPanels::PauseOnReturn() {
  // Returns when the play screen is hidden or one of its sub-panels is already up, so pause is not
  // stacked on them.
  if (!panel_.IsShown() || win.IsShown() || gameOver.IsShown() || reset.IsShown() || pause.IsShown() ||
      help.IsShown())
    return;
  // Only the screen being played: not under another screen.
  engine::Panel* top = nullptr;
  // The last shown panel in the list counts as the top one, so a shown panel listed after the play
  // screen keeps pause from opening.
  for (engine::Panel* open : engine::PanelService::Instance().OpenPanels())
    if (open->IsShown()) top = open;
  if (top == &panel_) pause.Show();
}

void LevelEndPanels::OpenResetConfirm() {
  reset.ResetConfirmPanelInit([this] { HideAfterRestart(); });
}

void LevelEndPanels::HideAfterRestart() {
  // Pause and game over are both given OpenResetConfirm as a callback, so either may still be open
  // underneath when the restart happens.
  pause.Hide();
  gameOver.Hide();
}

}  // namespace stowlark
