#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class BoardView;

// One shuffle: spends a refresh prop, records a Sort undo step, lets the
// model re-sort the open boxes and flies every tile to its new place.
class ResetPropClickCommand : public engine::Command {
 public:
  explicit ResetPropClickCommand(BoardView& board) : board_(board) {}
  void OnExecute() override;

 private:
  BoardView& board_;
};

}  // namespace stowlark
