#pragma once
// The game-over panel inside the play screen, shown on a stuck board: reset
// the small level (through the reset confirmation) or close it to use a
// prop. Widgets: "btnGameOverReset", "btnUseProp", "clcikOverCloseTips"
// (layout "GameOverPanel", included by the play screen's).
#include "engine/ui/NodeRef.h"
#include "play/PlaySubPanel.h"

namespace stowlark {

class GameOverPanel : public PlaySubPanel {
 public:
  engine::NodeRef btnGameOverReset, btnUseProp, clcikOverCloseTips;

 protected:
  void OnInit(engine::PanelData* data) override;
};

}  // namespace stowlark
