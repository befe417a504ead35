#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class BoardView;

// Pops ten tiles of kind CurrentLevelTidyItems[backid] into box `key`'s
// view, one after another (the undo of a packing). The model is not touched.
class SpawnNewItemsCommand : public engine::Command {
 public:
  SpawnNewItemsCommand(BoardView& board, int key, int backid) : board_(board), key_(key), backid_(backid) {}
  void OnExecute() override;

 private:
  BoardView& board_;
  int key_;
  int backid_;
};

}  // namespace stowlark
