#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class BoardView;

// Puts the tile views of box `targetLastBox` in sibling order by height,
// lowest first, so child i is again the tile in slot i. The model is not
// touched.
class RefreshSubObjectIndexCommand : public engine::Command {
 public:
  RefreshSubObjectIndexCommand(BoardView& board, int targetLastBox) : board_(board), box_(targetLastBox) {}
  void OnExecute() override;

 private:
  BoardView& board_;
  int box_;
};

}  // namespace stowlark
