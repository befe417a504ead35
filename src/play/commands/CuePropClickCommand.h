#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class BoardView;
class PropBar;

// One hint: the top runs of a matching pair of boxes pulse until the next
// selection; with no pair a tip slides across the screen.
class CuePropClickCommand : public engine::Command {
 public:
  CuePropClickCommand(BoardView& board, PropBar& bar) : board_(board), bar_(bar) {}
  void OnExecute() override;

 private:
  BoardView& board_;
  PropBar& bar_;
};

}  // namespace stowlark
