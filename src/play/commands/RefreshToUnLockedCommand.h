#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class BoardView;

// Makes the first box of every run of waiting boxes tappable (badge shown,
// lock hidden, a pulse on its "open me" badge) and saves the board.
class RefreshToUnLockedCommand : public engine::Command {
 public:
  explicit RefreshToUnLockedCommand(BoardView& board) : board_(board) {}
  void OnExecute() override;

 private:
  BoardView& board_;
};

}  // namespace stowlark
