#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

// Kept for the flows that send it; it has nothing to do.
class SoundLevelCommond : public engine::Command {
 public:
  void OnExecute() override {}
};

}  // namespace stowlark
