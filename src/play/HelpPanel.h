#pragma once
// The help panel inside the play screen: how to play, and a close button
// (layout "HelpPanel", included by the play screen's).
#include "engine/panels/Widget.h"
#include "engine/ui/Button.h"
#include "play/PlaySubPanel.h"

namespace stowlark {

class HelpPanel : public PlaySubPanel {
 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  engine::Widget<engine::Button> btnHelpClose_;
};

}  // namespace stowlark
