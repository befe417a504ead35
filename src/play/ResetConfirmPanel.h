#pragma once
// The reset confirmation inside the play screen: restart the small level on
// a new board, losing the win streak or paying priceNumber coins to keep
// it. The keep button is grey and takes no taps while the coins fall short
// (layout "ResetConfirmPanel", included by the play screen's).
#include "engine/panels/Widget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  void Cancel();

  engine::Widget<engine::Button> darkBG_, btnReset_, btnKeepStreak_, clcikResetCloseTips_;
  engine::Widget<engine::Image> keepStreakImage_;
  engine::Widget<engine::Text> bestStreakNumber_, currentStreakNumber_, coinNumberText_;
  engine::Panel* openedFrom_ = nullptr;  // a sibling popup of the same play screen
};

}  // namespace stowlark
