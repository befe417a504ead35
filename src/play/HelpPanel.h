#pragma once
// The help panel inside the play screen: how to play, and a close button.
// Nodes below the play screen: "HelpPanel" with "btnHelpClose" (layout
// "HelpPanel").
#include "engine/ui/NodeRef.h"

namespace engine {
class Node;
}

namespace stowlark {

class HelpPanel {
 public:
  HelpPanel() = default;
  ~HelpPanel();
  HelpPanel(const HelpPanel&) = delete;
  HelpPanel& operator=(const HelpPanel&) = delete;

  // Finds the widgets; false when the play screen has none.
  bool Bind(engine::Node& storagePanelRoot);
  // The close button (with the click sound) hides the panel.
  void HelpPanelInit();
  void Show();
  void Hide();
  bool IsShown() const;

  engine::NodeRef HelpPanelNode, btnHelpClose;
};

}  // namespace stowlark
