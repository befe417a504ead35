/*
 * Wires the three game-over buttons: reset hands this panel to the play screen's confirmation,
 * while the other two just hide it.
 */
#include "play/GameOverPanel.h"

#include "play/StoragePanel.h"

namespace stowlark {

void GameOverPanel::OnInit(engine::PanelData*) {
  Bind(btnGameOverReset, "btnGameOverReset");
  Bind(btnUseProp, "btnUseProp");
  Bind(clcikOverCloseTips, "clcikOverCloseTips");
  OnClick(btnGameOverReset.Get(), [this] { Play().OpenResetConfirm(this); });
  OnClick(btnUseProp.Get(), [this] { Hide(); });
  OnClick(clcikOverCloseTips.Get(), [this] { Hide(); });
}

}  // namespace stowlark
