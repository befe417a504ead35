#pragma once
// The help panel inside the play screen: how to play, and a close button
// "btnHelpClose" (layout "HelpPanel", included by the play screen's).
#include "engine/ui/NodeRef.h"
#include "play/PlaySubPanel.h"

namespace stowlark {

class HelpPanel : public PlaySubPanel {
 public:
  engine::NodeRef btnHelpClose;

 protected:
  void OnInit(engine::PanelData* data) override;
};

}  // namespace stowlark
