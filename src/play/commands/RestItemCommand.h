#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

// Kept for the prop flows that send it; it has nothing to do.
class RestItemCommand : public engine::Command {
 public:
  void OnExecute() override {}
};

}  // namespace stowlark
