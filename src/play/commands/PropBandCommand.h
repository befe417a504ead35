#pragma once
#include "engine/framework/Architecture.h"
#include "puzzle/PuzzleTypes.h"

namespace stowlark {

class StoragePanel;

// Shows a prop ban: the banned buttons stop taking taps, their count badge
// hides and their ban image shows.
class PropBandCommand : public engine::Command {
 public:
  PropBandCommand(StoragePanel& panel, PropBandType prop) : panel_(panel), prop_(prop) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
  PropBandType prop_;
};

}  // namespace stowlark
