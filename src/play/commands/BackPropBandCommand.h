#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class StoragePanel;

// Lifts any prop ban: the undo and shuffle buttons take taps again, their
// badges show and their ban images hide.
class BackPropBandCommand : public engine::Command {
 public:
  explicit BackPropBandCommand(StoragePanel& panel) : panel_(panel) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
};

}  // namespace stowlark
