#pragma once
#include "engine/framework/Architecture.h"
#include "puzzle/PuzzleTypes.h"

namespace stowlark {

class PropBar;

// Shows a prop ban: the banned buttons stop taking taps, their count badge
// hides and their ban image shows.
class PropBandCommand : public engine::Command {
 public:
  PropBandCommand(PropBar& bar, PropBandType prop) : bar_(bar), prop_(prop) {}
  void OnExecute() override;

 private:
  PropBar& bar_;
  PropBandType prop_;
};

}  // namespace stowlark
