#pragma once
// The sub-panels of the play screen that end or interrupt a small level:
// win, game over, reset confirmation, pause and help. One set lives with
// each play screen; Install() connects it to the screen's hooks.
#include "play/GameOverPanel.h"
#include "play/HelpPanel.h"
#include "play/PausePanel.h"
#include "play/ResetConfirmPanel.h"
#include "play/WinPanel.h"

namespace engine {
class Node;
}

namespace stowlark {

class StoragePanel;

class LevelEndPanels {
 public:
  explicit LevelEndPanels(StoragePanel& panel);

  // Sets the play screen's hooks (its initialisation and first activation,
  // the win, game-over, pause and help call sites) and the dump's
  // "levelEnd" section.
  static void Install();
  // The set of the open play screen; null when none is open.
  static LevelEndPanels* Current();

  // At the play screen's initialisation: finds the widgets, hides the pause
  // and win panels, binds game over and help.
  void OnPanelInit();
  // At its first activation: binds the pause and win panels.
  void OnFirstActivation();

  // The opening motion of a sub-panel: its card grows from 0.9 to full
  // size in 0.2 s (out-quad) while the dark background is already there.
  static void PopIn(engine::Node* subPanelRoot);

  // Back from the background: a level in play opens the pause panel, so
  // the player finds the game waiting.
  void PauseOnReturn();
  void OpenResetConfirm();
  void HideAfterRestart();

  StoragePanel& Panel() const { return panel_; }

  WinPanel win;
  GameOverPanel gameOver;
  ResetConfirmPanel reset;
  PausePanel pause;
  HelpPanel help;

 private:
  StoragePanel& panel_;
};

}  // namespace stowlark
