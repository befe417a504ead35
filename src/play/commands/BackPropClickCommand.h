#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class BoardView;
struct UndoResult;

// One undo: spends a back prop, lets the model put the board back to the
// last step's snapshot and animates the tiles back: a move flies back, a
// packing pops its ten tiles in again, a generation flies back into the
// generator, a shuffle or a cat swap flies every tile home.
class BackPropClickCommand : public engine::Command {
 public:
  explicit BackPropClickCommand(BoardView& board) : board_(board) {}
  void OnExecute() override;

 private:
  void ViewMove(const UndoResult& undo);
  void ViewCompound(const UndoResult& undo);
  void ViewSort(const UndoResult& undo);
  void ViewGenerate(const UndoResult& undo);
  void ViewBadCat(const UndoResult& undo);

  BoardView& board_;
};

}  // namespace stowlark
