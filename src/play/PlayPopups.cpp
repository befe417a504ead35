/*
 * Holds the play screen's six popups as plain pointers. Bind finds their nodes, then Attach turns
 * the nodes into panels. The accessors and AnyShown dereference the pointers unchecked, so they
 * may be used only after Attach has returned true.
 */
#include "play/PlayPopups.h"

#include <initializer_list>

#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "play/GameOverPanel.h"
#include "play/HelpPanel.h"
#include "play/PausePanel.h"
#include "play/ResetConfirmPanel.h"
#include "play/ShopItemInfoPanel.h"
#include "play/WinPanel.h"

namespace stowlark {

void PlayPopups::Bind(engine::Binder& b) {
  b(winNode_, "WinPanel");
  b(gameOverNode_, "GameOverPanel");
  b(resetNode_, "ResetConfirmPanel");
  b(pauseNode_, "PausePanel");
  b(helpNode_, "HelpPanel");
  b(offerNode_, "shopItemInfoPanel");
}

bool PlayPopups::Attach(engine::Panel& screen) {
  auto& panels = engine::PanelService::Instance();
  win_ = panels.Attach<WinPanel>(screen, winNode_.Get());
  gameOver_ = panels.Attach<GameOverPanel>(screen, gameOverNode_.Get());
  reset_ = panels.Attach<ResetConfirmPanel>(screen, resetNode_.Get());
  pause_ = panels.Attach<PausePanel>(screen, pauseNode_.Get());
  help_ = panels.Attach<HelpPanel>(screen, helpNode_.Get());
  offer_ = panels.Attach<shopItemInfoPanel>(screen, offerNode_.Get());
  const std::initializer_list<engine::Panel*> all{win_, gameOver_, reset_, pause_, help_, offer_};
  // Every pointer is checked before the first Hide, so a failed attach returns without touching a
  // null popup.
  for (engine::Panel* popup : all)
    if (!popup) return false;
  for (engine::Panel* popup : all) popup->Hide();
  return true;
}

// The prop offer is left out: an open offer alone gives false.
bool PlayPopups::AnyShown() const {
  for (const engine::Panel* popup : std::initializer_list<const engine::Panel*>{win_, gameOver_, reset_, pause_, help_})
    if (popup->IsShown()) return true;
  return false;
}

// The flag stays set after the player hides the panel; Reset clears it.
void PlayPopups::ShowGameOver() {
  gameOverShown_ = true;
  engine::Log::Info("StoragePanel: the board is stuck");
  gameOver_->Show();
}

}  // namespace stowlark
