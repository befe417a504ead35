#pragma once
// The game-over panel inside the play screen, shown on a stuck board: reset
// the small level (through the reset confirmation) or close it to use a
// prop (layout "GameOverPanel", included by the play screen's).
#include "engine/panels/Widget.h"
#include "engine/ui/Button.h"
#include "play/PlaySubPanel.h"

namespace stowlark {

class GameOverPanel : public PlaySubPanel {
 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  engine::Widget<engine::Button> btnGameOverReset_, btnUseProp_, clcikOverCloseTips_;
};

}  // namespace stowlark
