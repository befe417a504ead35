#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class BoardView;
class PropBar;

// One shuffle: when it would change the open boxes, the model spends a
// refresh prop, records a Sort undo step and re-sorts them, and every tile
// flies to its new place; otherwise the bar tells the player so and the
// prop is kept.
class ResetPropClickCommand : public engine::Command {
 public:
  ResetPropClickCommand(BoardView& board, PropBar& bar) : board_(board), bar_(bar) {}
  void OnExecute() override;

 private:
  BoardView& board_;
  PropBar& bar_;
};

}  // namespace stowlark
