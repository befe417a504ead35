#pragma once
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"

namespace stowlark {

// Asked by the back key on the main menu: leave the game (progress is saved
// after every change, so nothing is lost) or go on playing. The back key
// again, the dark background and "再玩一会" close it.
class QuitConfirmPanel : public engine::Panel {
 protected:
  void OnInit(engine::PanelData* data) override;
  void OnShow() override;

 private:
  engine::Widget<engine::Button> btnQuitConfirm_, btnQuitCancel_, quitDarkBG_;
  engine::Widget<engine::Node> quitFrame_;
};

}  // namespace stowlark
