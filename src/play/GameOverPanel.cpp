/*
 * Binds the game-over popup's buttons: reset goes through the play screen's confirmation, while
 * the other two just hide the popup.
 */
#include "play/GameOverPanel.h"

#include "play/StoragePanel.h"

namespace stowlark {

void GameOverPanel::OnInit(engine::PanelData*) {
  Bind(btnGameOverReset_, "btnGameOverReset");
  Bind(btnUseProp_, "btnUseProp");
  Bind(clcikOverCloseTips_, "clcikOverCloseTips");
  OnClick(btnGameOverReset_, [this] { Play().OpenResetConfirm(this); });
  OnClick(btnUseProp_, [this] { Hide(); });
  OnClick(clcikOverCloseTips_, [this] { Hide(); });
}

}  // namespace stowlark
