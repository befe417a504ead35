#pragma once
// The game-over panel inside the play screen, shown on a stuck board: reset
// the small level (through the reset confirmation) or close it to use a
// prop. Nodes below the play screen: "GameOverPanel" with "btnGameOverReset",
// "btnUseProp" and "clcikOverCloseTips" (layout "GameOverPanel").
#include <functional>

#include "engine/ui/NodeRef.h"

namespace engine {
class Node;
}

namespace stowlark {

class GameOverPanel {
 public:
  GameOverPanel() = default;
  ~GameOverPanel();
  GameOverPanel(const GameOverPanel&) = delete;
  GameOverPanel& operator=(const GameOverPanel&) = delete;

  // Finds the widgets; false when the play screen has none.
  bool Bind(engine::Node& storagePanelRoot);
  // Binds the buttons, each with the click sound; `openReset` opens the
  // reset confirmation.
  void GameOverPanelInit(std::function<void()> openReset);
  void Show();
  void Hide();
  bool IsShown() const;

  engine::NodeRef GameOverPanelNode, btnGameOverReset, btnUseProp, clcikOverCloseTips;
};

}  // namespace stowlark
