#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class StoragePanel;

// One hint: the top runs of a matching pair of boxes pulse until the next
// selection; with no pair a tip slides across the screen.
class CuePropClickCommand : public engine::Command {
 public:
  explicit CuePropClickCommand(StoragePanel& panel) : panel_(panel) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
};

}  // namespace stowlark
