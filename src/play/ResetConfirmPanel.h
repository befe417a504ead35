#pragma once
// The reset confirmation inside the play screen: restart the small level on
// a new board, losing the win streak or paying priceNumber coins to keep
// it. The keep button is grey and takes no taps while the coins fall short.
//
// Nodes it finds below the "ResetConfirmPanel" node of the play screen
// (layout "ResetConfirmPanel"): ResetConfirmPaneldarkBG, bestStreakNumber,
// currentStreakNumber, btnReset, btnKeepStreak (Button + Image),
// coinNumberText, clcikResetCloseTips.
#include <functional>

#include "engine/ui/NodeRef.h"

namespace engine {
class Node;
}

namespace stowlark {

class StoragePanel;

class ResetConfirmPanel {
 public:
  static constexpr int priceNumber = 200;
  static constexpr const char* kAffordableColor = "#5b862f";
  static constexpr const char* kShortColor = "#f44d2c";

  explicit ResetConfirmPanel(StoragePanel& panel);
  ~ResetConfirmPanel();
  ResetConfirmPanel(const ResetConfirmPanel&) = delete;
  ResetConfirmPanel& operator=(const ResetConfirmPanel&) = delete;

  // Finds the widgets; false when the play screen has none.
  bool Bind(engine::Node& storagePanelRoot);
  void Hide();
  bool IsShown() const;

  // Each time the confirmation opens: shows it with the streaks, the price
  // against the coins and the keep button's look. `hideOthers` hides the
  // pause and game-over panels when the small level restarts.
  void ResetConfirmPanelInit(std::function<void()> hideOthers);
  // A new board for the same small level.
  void Restart();

  engine::NodeRef ResetConfirmPaneldarkBG, bestStreakNumber, currentStreakNumber, btnReset, btnKeepStreak,
      coinNumberText, clcikResetCloseTips;

 private:
  StoragePanel& panel_;
  engine::NodeRef root_;
  std::function<void()> hideOthers_;
};

}  // namespace stowlark
