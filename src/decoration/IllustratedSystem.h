#pragma once
#include <vector>

#include "core/LevelRecords.h"
#include "engine/framework/Architecture.h"

namespace stowlark {

// The album's place among the systems. It keeps an empty list of level
// records and does nothing: the album reads the level system directly.
class IllustratedSystem : public engine::System {
 public:
  void OnInit() override {}
  // Installs the factory of the architecture's slot for this system.
  static void Install();

  std::vector<const ::stowlark::LevelDataBindable*> LevelDataBindable;
};

}  // namespace stowlark
