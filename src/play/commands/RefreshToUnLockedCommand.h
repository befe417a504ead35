#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class StoragePanel;

// Makes the first box of every run of waiting boxes tappable (badge shown,
// lock hidden, a pulse on its "open me" badge) and saves the board.
class RefreshToUnLockedCommand : public engine::Command {
 public:
  explicit RefreshToUnLockedCommand(StoragePanel& panel) : panel_(panel) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
};

}  // namespace stowlark
