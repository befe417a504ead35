#pragma once
#include <vector>

namespace engine {
class Node;
}

namespace stowlark {

class BoardView;
class StoragePlaySystem;

// Carries stand-in copies of tiles (held per box among the flyers, as
// BoardView::TakeHolders makes them) into the fresh box containers of the
// board, each drawn from the model's tile at its new place. Used by the
// shuffle and by its undo.
class BoxViewSync {
 public:
  BoxViewSync(BoardView& board, const StoragePlaySystem& model, std::vector<engine::Node*> holders);

  int BoxCount() const { return static_cast<int>(held_.size()); }
  int HeldCount(int box) const;
  // Flies copy `fromPos` of box `fromBox` into slot `toPos` of box `toBox`,
  // delayed by its `order`; false when that copy is gone or already used.
  bool Fly(int fromBox, int fromPos, int toBox, int toPos, int order);
  // Any box whose views do not match the model's tiles is redrawn at once,
  // so the screen never loses a tile the board holds.
  void RebuildMismatched();

 private:
  BoardView& board_;
  const StoragePlaySystem& model_;
  std::vector<std::vector<engine::Node*>> held_;
  std::vector<std::vector<bool>> used_;
};

}  // namespace stowlark
