#pragma once
#include <vector>

#include "engine/framework/Architecture.h"

namespace engine {
class Node;
}

namespace stowlark {

class BoardView;

// Copies every box's tile views into holders in the temporary layer (one
// per box) and empties the box containers; the result is the holders.
class GetInitViewItemsImageAllCommand : public engine::QueryCommand<std::vector<engine::Node*>> {
 public:
  explicit GetInitViewItemsImageAllCommand(BoardView& board) : board_(board) {}
  void OnExecute() override;

 private:
  BoardView& board_;
};

}  // namespace stowlark
