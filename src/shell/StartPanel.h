#pragma once
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"

namespace stowlark {

// The title screen: the game's logo over a warm backdrop and one big start
// button that opens the main menu ("MainPanel", by name). It stays open
// underneath the menu.
class StartPanel : public engine::Panel {
 public:
  // Opens the main menu as the start button does.
  static void OpenMainPanel();

 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  engine::Widget<engine::Button> btnStart_;
};

}  // namespace stowlark
