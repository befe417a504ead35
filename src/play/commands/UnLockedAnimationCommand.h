#pragma once
#include "engine/framework/Architecture.h"

namespace engine {
class Node;
}

namespace stowlark {

class BoardView;

// The opening of a waiting or pay box: a copy of its badge element rises
// 300 units and fades out in 0.25 s, then is removed.
class UnLockedAnimationCommand : public engine::Command {
 public:
  UnLockedAnimationCommand(BoardView& board, engine::Node& toUnlocked) : board_(board), toUnlocked_(toUnlocked) {}
  void OnExecute() override;

 private:
  BoardView& board_;
  engine::Node& toUnlocked_;
};

}  // namespace stowlark
