#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class PropBar;

// Lifts any prop ban: the undo and shuffle buttons take taps again, their
// badges show and their ban images hide.
class BackPropBandCommand : public engine::Command {
 public:
  explicit BackPropBandCommand(PropBar& bar) : bar_(bar) {}
  void OnExecute() override;

 private:
  PropBar& bar_;
};

}  // namespace stowlark
