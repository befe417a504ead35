#pragma once
#include "engine/panels/Panel.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

// Asked by the back key on the main menu: leave the game (progress is saved
// after every change, so nothing is lost) or go on playing. The back key
// again, the dark background and "再玩一会" close it.
class QuitConfirmPanel : public engine::Panel {
 public:
  engine::NodeRef btnQuitConfirm, btnQuitCancel, quitDarkBG;

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnShow() override;
};

}  // namespace stowlark
