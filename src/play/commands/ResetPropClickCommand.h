#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class StoragePanel;

// One shuffle: spends a refresh prop, records a Sort undo step, lets the
// model re-sort the open boxes and flies every tile to its new place.
class ResetPropClickCommand : public engine::Command {
 public:
  explicit ResetPropClickCommand(StoragePanel& panel) : panel_(panel) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
};

}  // namespace stowlark
