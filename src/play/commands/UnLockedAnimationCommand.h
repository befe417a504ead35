#pragma once
#include "engine/framework/Architecture.h"

namespace engine {
class Node;
}

namespace stowlark {

class StoragePanel;

// The opening of a waiting or pay box: a copy of its badge element rises
// 300 units and fades out in 0.25 s, then is removed.
class UnLockedAnimationCommand : public engine::Command {
 public:
  UnLockedAnimationCommand(StoragePanel& panel, engine::Node& toUnlocked) : panel_(panel), toUnlocked_(toUnlocked) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
  engine::Node& toUnlocked_;
};

}  // namespace stowlark
