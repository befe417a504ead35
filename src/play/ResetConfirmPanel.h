#pragma once
// The reset confirmation inside the play screen: restart the small level on
// a new board, losing the win streak or paying priceNumber coins to keep
// it. The keep button is grey and takes no taps while the coins fall short.
//
// Widgets (layout "ResetConfirmPanel", included by the play screen's):
// ResetConfirmPaneldarkBG, bestStreakNumber,
// currentStreakNumber, btnReset, btnKeepStreak (Button + Image),
// coinNumberText, clcikResetCloseTips.
#include "engine/ui/NodeRef.h"
#include "play/PlaySubPanel.h"

namespace stowlark {

class ResetConfirmPanel : public PlaySubPanel {
 public:
  static constexpr int priceNumber = 200;
  static constexpr const char* kAffordableColor = "#5b862f";
  static constexpr const char* kShortColor = "#f44d2c";

  // Each time the confirmation opens: shows it with the streaks, the price
  // against the coins and the keep button's look. The popup it was asked
  // from (pause, game over) hides meanwhile and comes back if the player
  // closes the confirmation.
  void ResetConfirmPanelInit(engine::Panel* from = nullptr);
  // A new board for the same small level; the pause and game-over panels
  // close with the confirmation.
  void Restart();

  engine::NodeRef ResetConfirmPaneldarkBG, bestStreakNumber, currentStreakNumber, btnReset, btnKeepStreak,
      coinNumberText, clcikResetCloseTips;

 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  void Cancel();

  engine::Panel* openedFrom_ = nullptr;  // a sibling popup of the same play screen
};

}  // namespace stowlark
