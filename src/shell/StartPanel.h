#pragma once
#include "engine/panels/Panel.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

// The title screen: the game's logo over a warm backdrop and one big start
// button that opens the main menu ("MainPanel", by name). It stays open
// underneath the menu.
class StartPanel : public engine::Panel {
 public:
  // Opens the main menu as the start button does.
  static void OpenMainPanel();

  engine::NodeRef btnStartPanelStart;
  engine::NodeRef startcloud1, startcloud3, startcloud4, startcharacter2, startLOGO;

 protected:
  void OnInit(engine::PanelData* data) override;
};

}  // namespace stowlark
