#pragma once
// The popups that live inside the play screen's layout: win, game over,
// reset confirmation, pause, help and the prop offer, each a sub-panel
// attached to its node, closing with the screen.
#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"

namespace engine {
class Panel;
}

namespace stowlark {

class GameOverPanel;
class HelpPanel;
class PausePanel;
class ResetConfirmPanel;
class WinPanel;
class shopItemInfoPanel;

class PlayPopups {
 public:
  void Bind(engine::Binder& b);
  // Attaches every popup to the screen, hidden; false (the screen does not
  // open) when one of them cannot bind its widgets.
  bool Attach(engine::Panel& screen);

  WinPanel& Win() const { return *win_; }
  GameOverPanel& GameOver() const { return *gameOver_; }
  ResetConfirmPanel& ResetConfirm() const { return *reset_; }
  PausePanel& Pause() const { return *pause_; }
  HelpPanel& Help() const { return *help_; }
  shopItemInfoPanel& PropOffer() const { return *offer_; }

  // Whether any of the screen's level-end or pause popups shows.
  bool AnyShown() const;
  // The board is stuck: the game-over panel shows.
  void ShowGameOver();
  bool GameOverShown() const { return gameOverShown_; }
  // A new board: nothing of the last one's end shows.
  void Reset() { gameOverShown_ = false; }

 private:
  engine::Widget<engine::Node> winNode_, gameOverNode_, resetNode_, pauseNode_, helpNode_, offerNode_;
  WinPanel* win_ = nullptr;
  GameOverPanel* gameOver_ = nullptr;
  ResetConfirmPanel* reset_ = nullptr;
  PausePanel* pause_ = nullptr;
  HelpPanel* help_ = nullptr;
  shopItemInfoPanel* offer_ = nullptr;
  bool gameOverShown_ = false;
};

}  // namespace stowlark
