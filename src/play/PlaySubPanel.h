#pragma once
// A popup that lives inside the play screen's layout (win, game over, reset
// confirmation, pause, help): an engine panel attached to its node, opening
// with the short pop of its card.
#include "engine/panels/Panel.h"

namespace stowlark {

class StoragePanel;

class PlaySubPanel : public engine::Panel {
 public:
  // The play screen this popup lives in.
  StoragePanel& Play() const;

  // The opening motion: the card (the child whose name ends in "Frame")
  // grows from 0.9 to full size in 0.2 s (out-quad) while the dark
  // background is already there.
  static void PopIn(engine::Node* subPanelRoot);

 protected:
  void OnShow() override { PopIn(&Root()); }
  // The back key closes the popup (hides it: it belongs to the screen).
  bool OnBack() override {
    Hide();
    return true;
  }
};

}  // namespace stowlark
